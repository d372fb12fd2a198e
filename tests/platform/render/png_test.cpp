/*
 * Checks PNG encoding by decoding the result with SDL_image, and PNG reading by feeding it
 * damaged, oversized and foreign input. The refused headers mostly start as a real encoded 1x1
 * picture whose fields are patched and whose CRC is computed again, so one chosen property is
 * wrong at a time. Refusals are matched by a part of their message, and an empty expected message
 * means the input must be accepted. The tests that need files work in folders under the system's
 * temporary directory and delete them at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/render/png.h"

namespace zh {
namespace {

// Reads four bytes with the highest first, the order PNG uses: 0, 0, 0, 200 gives 200. The caller
// makes sure that at + 3 lies inside the buffer.
std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// The pixels as an independent decoder (SDL_image's) reads them back, 8-bit RGBA rows.
std::vector<std::uint8_t> decoded(const std::vector<std::uint8_t>& png) {
    // IMG_LoadPNG_RW leaves the source open: closed here, or the sanitizer build reports the leak.
    SDL_RWops* source = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* read = source ? IMG_LoadPNG_RW(source) : nullptr;
    if (source) SDL_RWclose(source);
    // A failed decode gives an empty vector, which can't equal the non-empty pixels a test
    // expects.
    if (!read) return {};
    // SDL names this format by its packed 32-bit value, so on a little-endian machine the bytes
    // lie in memory as R, G, B, A, the order encodePng takes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(read);
    if (!rgba) return {};
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are copied one by one because a surface's pitch may be larger than w * 4, and
        // padding must not get into the pixels.
        const auto* line = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        pixels.insert(pixels.end(), line, line + rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return pixels;
}

TEST(Png, PixelsSurviveTheRoundTripAndAFlatScreenShrinks) {
    const int w = 200, h = 120;
    std::vector<std::uint8_t> rgba(w * h * 4);
    // Neighbouring bytes differ, so swapped channels or shifted rows would show. Byte 100 is 700 +
    // 7 = 707, which is 195 after the cast.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    std::vector<std::uint8_t> png = encodePng(w, h, rgba);
    // 33 bytes are the 8-byte signature and the 25-byte IHDR chunk. The check must stop the test,
    // as the lines below index into those bytes.
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(read32(png, 16), std::uint32_t(w));
    EXPECT_EQ(read32(png, 20), std::uint32_t(h));
    EXPECT_EQ(decoded(png), rgba);
    // A screen of one colour with a stripe, as much of a screenshot is, takes a small part of its size.
    std::vector<std::uint8_t> flat(std::size_t(w) * h * 4, 200);
    // Only the red byte of the 200 pixels in row 60 changes.
    for (int x = 0; x < w; ++x) flat[(std::size_t(60) * w + x) * 4] = 10;
    std::vector<std::uint8_t> small = encodePng(w, h, flat);
    EXPECT_EQ(decoded(small), flat);
    // The raw pixels take 200 * 120 * 4 = 96000 bytes, so the file must stay under 1920.
    EXPECT_LT(small.size(), flat.size() / 50);
}

TEST(Png, BadInputGivesNothingAndNoFile) {
    std::vector<std::uint8_t> four(4, 255);
    // Two pixels need 8 bytes and only 4 are given.
    EXPECT_TRUE(encodePng(2, 1, four).empty()) << "too few bytes";
    EXPECT_TRUE(encodePng(0, 1, {}).empty());
    EXPECT_TRUE(encodePng(-1, -4, four).empty());
    auto dir = std::filesystem::temp_directory_path() / "zh_png_test";
    // Leftovers of an earlier run could hold the very folder or file whose absence is checked
    // below.
    std::filesystem::remove_all(dir);
    // The parent folder does not exist, and writePng must report that instead of creating it.
    EXPECT_FALSE(writePng((dir / "missing" / "shot.png").string(), 1, 1, four));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    EXPECT_TRUE(writePng(path, 1, 1, four));
    EXPECT_TRUE(std::filesystem::exists(path));
    // A finished write leaves no file with the .part ending beside the picture.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove_all(dir);
}

// The CRC-32 that PNG chunks carry, worked out bit by bit with the reflected polynomial, apart
// from the encoder's own code. Both the start value and the final XOR are all ones, so zero bytes
// give 0.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t n) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The reverse of read32: overwrites four existing bytes, highest first, without growing the
// buffer. 4096 is stored as 0, 0, 16, 0.
void put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// The first 33 bytes of a PNG (signature and IHDR) claiming width × height, with a correct CRC.
std::vector<std::uint8_t> pngHeader(std::uint32_t width, std::uint32_t height, std::uint8_t colourType = 6,
                                    std::uint8_t bitDepth = 8) {
    std::vector<std::uint8_t> four(4, 255);
    std::vector<std::uint8_t> b = encodePng(1, 1, four);
    b.resize(33);
    put32(b, 16, width);
    put32(b, 20, height);
    b[24] = bitDepth;
    b[25] = colourType;
    // Must come after the other patches: the CRC covers the 4 type bytes from offset 12 and the 13
    // data bytes after them, 17 in all, and is stored at offset 29.
    put32(b, 29, crc32(b.data() + 12, 17));
    return b;
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(PngHeader, OnlyAPngOfAtMost4096PixelsASideGoesToTheDecoder) {
    std::vector<std::uint8_t> badCrc = pngHeader(64, 64);
    // Changes the height from 64 to 16777280 without updating the CRC. That height is over the
    // limit too, yet the message expected below is the one about the CRC.
    badCrc[20] ^= 1;
    std::vector<std::uint8_t> cutHeader = pngHeader(8, 8);
    // Keeps the signature, the chunk's length and type, and the width, but not the height.
    cutHeader.resize(20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* error;  // empty: accepted
    };
    // The limit holds for each side, so 4097x1 is refused although it has few pixels. The width
    // 0x80000001 must be reported as 2147483649: taken as a signed number it would be negative and
    // pass an upper limit.
    const Case cases[] = {
        {"the largest allowed", pngHeader(4096, 4096), ""},
        {"a 1x1 palette picture", pngHeader(1, 1, 3, 4), ""},
        {"60000x60000 in 33 bytes", pngHeader(60000, 60000), "60000x60000 pixels, at most 4096x4096 are allowed"},
        {"16384 square", pngHeader(16384, 16384), "16384x16384 pixels, at most 4096x4096"},
        {"one side too long", pngHeader(4097, 1), "4097x1 pixels"},
        {"no pixels", pngHeader(0, 10), "0x10 pixels"},
        {"width with the sign bit", pngHeader(0x80000001u, 1), "2147483649x1 pixels"},
        {"a damaged header", badCrc, "whose header is damaged (CRC mismatch)"},
        {"an unknown colour type", pngHeader(8, 8, 5), "unknown kind (colour type 5, bit depth 8)"},
        {"16-bit palette", pngHeader(8, 8, 3, 16), "unknown kind (colour type 3, bit depth 16)"},
        {"cut inside the header", cutHeader, "without its IHDR header"},
        {"a BMP", bytesOf("BM\x36\x00\x0c\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00"), "not a PNG file"},
        {"a GIF", bytesOf("GIF89a\x10\x00\x10\x00\x80\x00\x00"), "not a PNG file"},
        {"a PNM", bytesOf("P6\n60000 60000\n255\n"), "not a PNG file"},
        {"an SVG", bytesOf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60000\"/>"), "not a PNG file"},
        {"empty", {}, "not a PNG file"},
    };
    for (const Case& c : cases) {
        PngHeader header;
        std::string error;
        bool accepted = readPngHeader(c.bytes, header, error);
        EXPECT_EQ(accepted, *c.error == '\0') << c.name << ": " << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        }
    }
}

// A chunk list the decoder would loop on (a found input: a tRNS chunk claiming 9 MB in a 149-byte
// file) is refused before it reaches the decoder, as are a damaged chunk and a file cut short.
TEST(PngHeader, OnlyWholeChunkListsGoToTheDecoder) {
    std::vector<std::uint8_t> four(4, 255);
    std::vector<std::uint8_t> good = encodePng(1, 1, four);
    std::vector<std::uint8_t> longChunk = pngHeader(2, 2, 0, 16);
    // The length field 0x00950f74 claims 9768820 bytes, while only four follow the type. IHDR
    // counts as chunk 0, which makes this one chunk 1 in the message.
    longChunk.insert(longChunk.end(), {0x00, 0x95, 0x0f, 0x74, 't', 'R', 'N', 'S', 1, 2, 3, 4});
    std::vector<std::uint8_t> damaged = good;
    // From the end, IEND takes 12 bytes and the CRC of IDAT 4, so 20 back is the fourth-last data
    // byte. The stored CRC stays as it was and no longer matches.
    damaged[damaged.size() - 20] ^= 0x40;  // inside the IDAT data
    std::vector<std::uint8_t> cut(good.begin(), good.end() - 12);  // IEND gone
    std::vector<std::uint8_t> noPixels = pngHeader(1, 1);
    // Appends the intact IEND chunk straight after the header, so each chunk is whole and only the
    // missing IDAT can be the reason for refusal.
    noPixels.insert(noPixels.end(), good.end() - 12, good.end());
    const std::pair<std::vector<std::uint8_t>, const char*> cases[] = {
        {good, ""},
        {longChunk, "chunk 1 ('tRNS') runs past the end of the file"},
        {damaged, "chunk 1 ('IDAT') is damaged (CRC mismatch)"},
        {cut, "ends before its IEND chunk"},
        {noPixels, "without pixels (no IDAT chunk)"},
    };
    for (const auto& [bytes, expected] : cases) {
        std::string error;
        EXPECT_EQ(checkPngChunks(bytes, error), *expected == '\0') << expected << ": " << error;
        if (*expected) {
            EXPECT_NE(error.find(expected), std::string::npos) << error;
        }
    }
}

TEST(PngHeader, AnArtFileIsJudgedBeforeItIsDecoded) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("zh_png_file_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::vector<std::uint8_t> rgba(3 * 2 * 4, 200);
    std::string good = (dir / "good.png").string();
    ASSERT_TRUE(writePng(good, 3, 2, rgba));
    std::string huge = (dir / "huge.png").string();
    std::vector<std::uint8_t> header = pngHeader(64, 64);
    // The temporary stream closes at the end of this statement, so the 33 bytes are in the file
    // before it is resized. The header itself is acceptable, which leaves the size as the reason
    // to refuse.
    std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), 33);
    std::filesystem::resize_file(huge, maxPngBytes + 1);  // sparse: costs no disk
    struct Case {
        std::string path;
        const char* error;
    };
    // Reading /dev/zero never reaches an end, so it has to be refused by its kind and not by the
    // amount read.
    const Case cases[] = {
        {good, ""},
        {huge, "huge.png: larger than the limit of 8 MiB"},
        {dir.string(), "not a regular file (a directory)"},
        {"/dev/zero", "/dev/zero: not a regular file (a device)"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes;
        PngHeader found;
        std::string error;
        bool read = readPngFile(c.path, bytes, found, error);
        EXPECT_EQ(read, *c.error == '\0') << c.path << ": " << error;
        if (*c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            // One number checks both sides: 3 * 10 + 2 = 32, while swapped sides would give 23.
            EXPECT_EQ(found.width * 10 + found.height, 32) << "3x2 read from the header";
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zh
