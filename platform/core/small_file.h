#pragma once
// Reading a whole file that came from outside (a script, a recording, a content file) without
// trusting what the name points at: only a regular file is read, and only up to a cap. A FIFO is
// opened without blocking and refused, as are directories and devices such as /dev/zero.
#include <cstddef>
#include <filesystem>
#include <string>

namespace zh {

// Reads `path` into `bytes`; false with "<path>: <why>" in `error` when it is not a regular file,
// is larger than `maxBytes` or cannot be read.
bool readSmallFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error);

}  // namespace zh
