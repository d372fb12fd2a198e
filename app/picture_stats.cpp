/*
 * Measures how varied the colours are in a named part of a frame: screenArea turns the name into a
 * pixel rectangle, and pictureStats counts the coarse colours inside it.
 */
#include "app/picture_stats.h"

#include <algorithm>

namespace zh::app {

std::optional<PixelArea> screenArea(std::string_view name, int width, int height) {
    if (name == "whole") return PixelArea{0, 0, width, height};
    if (name == "top") return PixelArea{0, 0, width, height / 2};
    if (name == "bottom") return PixelArea{0, height / 2, width, height};
    if (name == "left") return PixelArea{0, 0, width / 2, height};
    if (name == "right") return PixelArea{width / 2, 0, width, height};
    return std::nullopt;
}

PictureStats pictureStats(const std::vector<std::uint8_t>& rgba, int width, PixelArea area) {
    std::vector<std::uint32_t> counts(4096, 0);  // 4 bits per channel
    std::size_t total = 0;
    for (int y = area.y0; y < area.y1; ++y)
        for (int x = area.x0; x < area.x1; ++x) {
            std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
            if (i + 3 >= rgba.size()) continue;
            // The top four bits of red, green and blue form a 12-bit index, so (255, 128, 0) lands
            // in 15*256 + 8*16 + 0 = 3968; alpha is ignored.
            ++counts[(rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | rgba[i + 2] >> 4];
            ++total;
        }
    PictureStats stats;
    // An empty area keeps zero colours and a zero share instead of dividing by zero.
    if (total == 0) return stats;
    stats.colours = static_cast<int>(std::count_if(counts.begin(), counts.end(), [](auto n) { return n > 0; }));
    stats.dominantShare = static_cast<double>(*std::max_element(counts.begin(), counts.end())) / total;
    return stats;
}

}  // namespace zh::app
