#pragma once
// A picture of a whole level: the active scene's world drawn through the main camera, moved and
// zoomed out until every world sprite fits, without the interface, into a PNG. It draws with a
// software renderer of its own, so it needs no window and runs headless too.
//
//   std::string error;
//   if (!writeLevelPicture(engine, {.artDirectory = "content/art"}, "docs/levels/level2.png", 2400, error)) ...
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/renderer.h"

namespace zh {

class Engine;

inline constexpr int levelPictureMaxSide = 8192;  // pixels; wider requests are refused

// The picture `width` pixels wide, as 8-bit RGBA rows top to bottom; its height follows the
// world's shape (64 to levelPictureMaxSide). The camera, the screen size and the sprites that move
// with the camera (a sky backdrop, hidden for the picture) are as they were afterwards. Empty,
// with `error` set, when there is no camera, no world sprite or a width outside 64 to
// levelPictureMaxSide.
struct LevelPicture {
    int width = 0, height = 0;        // pixels
    std::vector<std::uint8_t> rgba;   // width × height × 4 bytes, opaque
};
LevelPicture drawLevelPicture(Engine& engine, const RendererOptions& options, int width, std::string& error);
// drawLevelPicture, written to `path` as a PNG; false with `error` set when either fails.
bool writeLevelPicture(Engine& engine, const RendererOptions& options, const std::string& path, int width,
                       std::string& error);

}  // namespace zh
