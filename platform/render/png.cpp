/*
 * Encodes RGBA pixels as PNG bytes and writes them to disk, and vets PNG files before they are
 * decoded. Reading goes from readPngFile through readPngHeader to checkPngChunks, which starts
 * right after the signature and so relies on the header test having passed. Writing goes from
 * writePng to encodePng, which filters the rows, deflates them with zlib and wraps them in chunks.
 * Both directions share the CRC and one chunk layout: big-endian length, type, data, CRC.
 */
#include "platform/render/png.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <zlib.h>

#include "platform/core/small_file.h"

namespace zh {

namespace {

// The remainder of each byte value for the reflected CRC-32 polynomial, worked out on the first
// call and kept. For 128, seven shifts bring the bit down to 1 and the eighth step gives
// 0xEDB88320 itself.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

// Starting from all ones makes leading zero bytes count; the closing inversion belongs to the same
// CRC-32, which PNG prescribes. No bytes give 0.
std::uint32_t crc(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone while the CRC covers type and data, so `start` is taken after
// the length is written. Empty data still makes a 12-byte chunk.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, crc(std::span(out).subspan(start)));
}

// The filtered rows as a zlib stream; empty if zlib fails.
std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& raw) {
    // The worst-case size, so the output fits; compress2 then replaces it with the real length, to
    // which the buffer is cut.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK) return {};
    z.resize(size);
    return z;
}

// Big-endian; the caller must have made sure that four bytes exist from `at`.
std::uint32_t get32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 | std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The bit depths PNG allows for each colour type.
bool knownPixelFormat(int colourType, int bitDepth) {
    switch (colourType) {
    case 0: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 || bitDepth == 16;  // grey
    case 3: return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;                    // palette
    case 2: case 4: case 6: return bitDepth == 8 || bitDepth == 16;  // RGB, grey + alpha, RGBA
    default: return false;
    }
}

constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

// The size tests come before the reads that depend on them. `header` is written only when all
// tests pass.
bool readPngHeader(std::span<const std::uint8_t> bytes, PngHeader& header, std::string& error) {
    constexpr std::size_t headerEnd = 8 + 4 + 4 + 13 + 4;  // signature, IHDR length, type, data, CRC
    if (bytes.size() < 8 || !std::equal(std::begin(signature), std::end(signature), bytes.begin())) {
        error = "not a PNG file";
        return false;
    }
    if (bytes.size() < headerEnd || get32(bytes, 8) != 13 || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR")) {
        error = "a PNG file without its IHDR header";
        return false;
    }
    // The CRC covers the type at 12 and the 13 data bytes up to 28, and is itself stored at 29.
    if (crc(bytes.subspan(12, 4 + 13)) != get32(bytes, 29)) {
        error = "a PNG file whose header is damaged (CRC mismatch)";
        return false;
    }
    std::uint32_t width = get32(bytes, 16), height = get32(bytes, 20);
    int bitDepth = bytes[24], colourType = bytes[25];
    // Compared unsigned, so a side of 2^31 or more is refused here, before the casts to int.
    if (width == 0 || height == 0 || width > maxPngSide || height > maxPngSide) {
        error = fmt::format("{}x{} pixels, at most {}x{} are allowed", width, height, maxPngSide, maxPngSide);
        return false;
    }
    if (!knownPixelFormat(colourType, bitDepth) || bytes[26] != 0 || bytes[27] != 0 || bytes[28] > 1) {
        error = fmt::format("a PNG file of an unknown kind (colour type {}, bit depth {})", colourType, bitDepth);
        return false;
    }
    header = {static_cast<int>(width), static_cast<int>(height)};
    return true;
}

// Needs at least the 8 signature bytes, or the unsigned subtraction below wraps. `at` stays within
// the file and grows by at least 12 a round, so the loop ends.
bool checkPngChunks(std::span<const std::uint8_t> bytes, std::string& error) {
    std::size_t at = 8;
    bool pixels = false;
    for (int index = 0;; ++index) {
        if (bytes.size() - at < 12) {
            error = "a PNG file that ends before its IEND chunk";
            return false;
        }
        std::uint32_t length = get32(bytes, at);
        std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4), bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // Subtracting from what is left, instead of adding to `length`, keeps a huge length from
        // wrapping. With 24 bytes left a chunk may hold 12 of data.
        if (length > bytes.size() - at - 12) {
            error = fmt::format("a PNG file whose chunk {} ('{}') runs past the end of the file", index, type);
            return false;
        }
        if (crc(bytes.subspan(at + 4, 4 + length)) != get32(bytes, at + 8 + length)) {
            error = fmt::format("a PNG file whose chunk {} ('{}') is damaged (CRC mismatch)", index, type);
            return false;
        }
        pixels = pixels || type == "IDAT";
        at += 12 + length;
        if (type == "IEND") break;
    }
    if (!pixels) {
        error = "a PNG file without pixels (no IDAT chunk)";
        return false;
    }
    return true;
}

// `bytes` changes only on success, though `header` may already be filled when a chunk fails.
bool readPngFile(const std::string& path, std::vector<std::uint8_t>& bytes, PngHeader& header, std::string& error) {
    std::string text;
    if (!readSmallFile(path, maxPngBytes, text, error)) return false;
    std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (!readPngHeader(view, header, error) || !checkPngChunks(view, error)) {
        error = path + ": " + error;
        return false;
    }
    bytes.assign(view.begin(), view.end());
    return true;
}

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0) return {};
    std::size_t row = static_cast<std::size_t>(width) * 4;
    if (rgba.size() != row * static_cast<std::size_t>(height)) return {};
    std::vector<std::uint8_t> raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(height));
    // Each row as its difference to the row above ("up" filter): screens of flat colours and
    // repeated tiles shrink to a small part of their size.
    for (int y = 0; y < height; ++y) {
        std::size_t at = static_cast<std::size_t>(y) * row;
        raw.push_back(y == 0 ? 0 : 2);
        // The difference wraps modulo 256 and the reader's addition wraps back: 10 below 250 is
        // stored as 16, and 16 + 250 gives 10 again.
        for (std::size_t x = 0; x < row; ++x)
            raw.push_back(y == 0 ? rgba[at + x] : static_cast<std::uint8_t>(rgba[at + x] - rgba[at + x - row]));
    }
    std::vector<std::uint8_t> out(std::begin(signature), std::end(signature));
    std::vector<std::uint8_t> header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filters, no interlace
    chunk(out, "IHDR", header);
    std::vector<std::uint8_t> data = deflated(raw);
    if (data.empty()) return {};
    chunk(out, "IDAT", data);
    chunk(out, "IEND", {});
    return out;
}

bool writePng(const std::string& path, int width, int height, std::span<const std::uint8_t> rgba) {
    std::vector<std::uint8_t> bytes = encodePng(width, height, rgba);
    if (bytes.empty()) return false;
    // Written beside the target and renamed, so a failed write never leaves a truncated image.
    std::string temporary = path + ".part";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // The stream buffers, so a full disk may show only at the flush.
        if (!file.flush()) {
            file.close();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    // The block above has closed the file by now, so the renamed file is complete.
    std::filesystem::rename(temporary, path, error);
    if (error) std::remove(temporary.c_str());
    return !error;
}

}  // namespace zh
