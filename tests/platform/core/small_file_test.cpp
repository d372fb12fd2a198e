// Files named on the command line or in the content folder are read only when they are regular
// files within their cap (read or mapped); everything else is refused at once with what it is.
#include "platform/core/small_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/temp_folder.h"

namespace zh {
namespace {

namespace fs = std::filesystem;

TEST(SmallFile, OnlyRegularFilesWithinTheCapAreRead) {
    testing_support::TempFolder folder;
    testing_support::writeBytes(folder / "script.txt", "wait 1\n");
    testing_support::writeBytes(folder / "empty.txt", "");
    testing_support::writeBytes(folder / "large.txt", std::string(1025, 'x'));
    fs::create_directory(folder / "folder");
    ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", folder / "zero-link");
    struct Case {
        fs::path path;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {folder / "script.txt", ""},
        {folder / "empty.txt", ""},
        {folder / "large.txt", "large.txt: larger than the limit of 1 KiB"},
        {folder / "folder", "folder: not a regular file (a directory)"},
        {folder / "fifo", "fifo: not a regular file (a FIFO)"},  // and no wait for a writer
        {"/dev/zero", "/dev/zero: not a regular file (a device)"},
        {"/dev/urandom", "/dev/urandom: not a regular file (a device)"},
        {folder / "zero-link", "zero-link: not a regular file (a device)"},
        {folder / "missing.txt", "missing.txt: cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        std::string bytes = "old", error, mapError;
        bool read = readSmallFile(c.path, 1024, bytes, error);
        EXPECT_EQ(read, *c.error == '\0') << c.path << ": " << error;
        // A mapped file is taken or refused alike, and holds the same bytes.
        std::shared_ptr<const MappedFile> mapped = mapSmallFile(c.path, 1024, mapError);
        EXPECT_EQ(mapped != nullptr, read) << c.path << ": " << mapError;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
            EXPECT_NE(mapError.find(c.error), std::string::npos) << mapError;
        } else {
            EXPECT_EQ(bytes, testing_support::readBytes(c.path));
            ASSERT_TRUE(mapped);
            const char* data = static_cast<const char*>(mapped->data());
            EXPECT_EQ(data ? std::string(data, mapped->size()) : std::string(), bytes);
        }
    }
}

}  // namespace
}  // namespace zh
