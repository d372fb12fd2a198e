#pragma once
// Writes RGBA pixels as a PNG file with stored (uncompressed) deflate blocks: no compression
// library needed, and every viewer reads it. Used for screenshots and the art contact sheet.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zh {

// The bytes of a PNG of width × height pixels, 8-bit RGBA rows top to bottom; empty when the
// pixel count does not match or a side is not positive.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba);
// Writes encodePng's bytes to `path`; false (and nothing left half-written) on failure.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace zh
