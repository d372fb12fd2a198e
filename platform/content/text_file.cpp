/*
 * Reads through readSmallFile() with the content size limit and passes its result on.
 */
#include "platform/content/text_file.h"

#include "platform/core/small_file.h"

namespace zh::content {

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    return readSmallFile(file, maxContentFileBytes, text, error);
}

}  // namespace zh::content
