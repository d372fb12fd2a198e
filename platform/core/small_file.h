#pragma once
// Reading a whole file that came from outside (a script, a recording, a content file) without
// trusting what the name points at: only a regular file is read, and only up to a cap. A FIFO is
// opened without blocking and refused, as are directories and devices such as /dev/zero.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace zh {

// Reads `path` into `bytes`; false with "<path>: <why>" in `error` when it is not a regular file,
// is larger than `maxBytes` or cannot be read.
bool readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error);

// A file's bytes mapped read-only: they come from the system's file cache as they are touched,
// with no copy made first. Meant for large files read here and there and replaced whole when
// they change, such as installed fonts: one cut short while mapped would fault on the lost part.
class MappedFile {
public:
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    const void* data() const { return data_; }  // null for an empty file
    std::size_t size() const { return size_; }

    // Maps `path` as readSmallFile would read it (only a regular file of at most `maxBytes`);
    // null with "<path>: <why>" in `error` otherwise.
    friend std::shared_ptr<const MappedFile> mapSmallFile(const std::filesystem::path& path, std::size_t maxBytes,
                                                          std::string& error);

private:
    MappedFile(const void* data, std::size_t size) : data_(data), size_(size) {}
    const void* data_;
    std::size_t size_;
};

std::shared_ptr<const MappedFile> mapSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& error);

}  // namespace zh
