#pragma once
// How varied a drawn frame is, for the script check that a window shows a picture.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace zh::app {

struct PixelArea {
    int x0, y0, x1, y1;  // pixels, rows counted from the top; x1 and y1 excluded
};

struct PictureStats {
    int colours = 0;           // distinct colours (to 4 bits a channel)
    double dominantShare = 0;  // the most common colour's share of the area, 0..1
};

// "whole", "top", "bottom", "left" or "right" (halves) of a width × height frame.
std::optional<PixelArea> screenArea(std::string_view name, int width, int height);
// Of RGBA rows, top to bottom.
PictureStats pictureStats(const std::vector<std::uint8_t>& rgba, int width, PixelArea area);

}  // namespace zh::app
