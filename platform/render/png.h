#pragma once
// Writes RGBA pixels as a PNG file with stored (uncompressed) deflate blocks: no compression
// library needed, and every viewer reads it. Used for screenshots and the art contact sheet.
// Also the gate in front of the PNG decoder for art files: a file is read and its header judged
// before anything is decoded, so a small file cannot ask for gigabytes of pixels.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace zh {

constexpr int maxPngSide = 4096;                // pixels: a wider or taller art file is refused
constexpr std::size_t maxPngBytes = 8u << 20;   // bytes: a larger art file is refused unread

struct PngHeader {
    int width = 0;   // pixels
    int height = 0;  // pixels
};

// Judges the start of a file: the PNG signature, then a well-formed IHDR chunk (its CRC, a known
// bit depth and colour type) of at most maxPngSide a side. False with the reason in `error`.
bool readPngHeader(std::span<const std::uint8_t> bytes, PngHeader& header, std::string& error);
// Whether a PNG whose header passed is whole: every chunk within the file and matching its CRC,
// pixels present, IEND at the end. The decoder loops without end on some broken chunk lists, so
// nothing else reaches it. False with the reason in `error`.
bool checkPngChunks(std::span<const std::uint8_t> bytes, std::string& error);
// Reads an art file for the decoder: a regular file of at most maxPngBytes whose header passes
// readPngHeader and whose chunks pass checkPngChunks. False with "<path>: <why>" in `error`.
bool readPngFile(const std::string& path, std::vector<std::uint8_t>& bytes, PngHeader& header, std::string& error);

// The bytes of a PNG of width × height pixels, 8-bit RGBA rows top to bottom; empty when the
// pixel count does not match or a side is not positive.
std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba);
// Writes encodePng's bytes to `path`; false (and nothing left half-written) on failure.
bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba);

}  // namespace zh
