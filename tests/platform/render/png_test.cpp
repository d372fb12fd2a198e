#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/png.h"

namespace zh {
namespace {

std::uint32_t read32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t(b[at]) << 24 | std::uint32_t(b[at + 1]) << 16 | std::uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// Undoes the stored deflate blocks of the IDAT chunk and the per-row filter bytes.
std::vector<std::uint8_t> unpackStored(const std::vector<std::uint8_t>& png, int width) {
    std::size_t at = 8;
    std::vector<std::uint8_t> zlib;
    while (at + 8 <= png.size()) {
        std::uint32_t length = read32(png, at);
        std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
        at += 12 + length;
    }
    std::vector<std::uint8_t> raw;
    std::size_t z = 2;
    for (bool last = false; !last && z + 5 <= zlib.size();) {
        last = zlib[z] & 1;
        std::size_t n = zlib[z + 1] | zlib[z + 2] << 8;
        EXPECT_EQ(n ^ 0xFFFF, std::size_t(zlib[z + 3] | zlib[z + 4] << 8));
        raw.insert(raw.end(), zlib.begin() + z + 5, zlib.begin() + z + 5 + n);
        z += 5 + n;
    }
    std::vector<std::uint8_t> pixels;
    std::size_t row = std::size_t(width) * 4 + 1;
    for (std::size_t r = 0; r + row <= raw.size(); r += row) {
        EXPECT_EQ(raw[r], 0);
        pixels.insert(pixels.end(), raw.begin() + r + 1, raw.begin() + r + row);
    }
    return pixels;
}

TEST(Png, PixelsSurviveAcrossSeveralStoredBlocks) {
    const int w = 200, h = 120;  // more than 65535 bytes of rows
    std::vector<std::uint8_t> rgba(w * h * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    std::vector<std::uint8_t> png = encodePng(w, h, rgba);
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(read32(png, 16), std::uint32_t(w));
    EXPECT_EQ(read32(png, 20), std::uint32_t(h));
    EXPECT_EQ(unpackStored(png, w), rgba);
}

TEST(Png, BadInputGivesNothingAndNoFile) {
    std::vector<std::uint8_t> four(4, 255);
    EXPECT_TRUE(encodePng(2, 1, four).empty()) << "too few bytes";
    EXPECT_TRUE(encodePng(0, 1, {}).empty());
    EXPECT_TRUE(encodePng(-1, -4, four).empty());
    auto dir = std::filesystem::temp_directory_path() / "zh_png_test";
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(writePng((dir / "missing" / "shot.png").string(), 1, 1, four));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "shot.png").string();
    EXPECT_TRUE(writePng(path, 1, 1, four));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zh
