#include "platform/content/text_file.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace zh::content {

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = file.string() + ": no such file";
        return false;
    }
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxContentFileBytes) {
        error = file.string() + (ec ? ": cannot be read" : ": too large for a content file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        error = file.string() + ": cannot be read";
        return false;
    }
    return true;
}

}  // namespace zh::content
