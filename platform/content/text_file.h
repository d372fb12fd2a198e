#pragma once
// Reading a whole content file, with a message that names it when it cannot be read.
#include <cstdint>
#include <filesystem>
#include <string>

namespace zh::content {

// Content files are small; anything above this is refused rather than read into memory.
constexpr std::uintmax_t maxContentFileBytes = 16u << 20;

bool readTextFile(const std::filesystem::path& file, std::string& text, std::string& error);

}  // namespace zh::content
