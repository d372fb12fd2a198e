#pragma once
// The PNG decoder for replacement art (SDL_image's), loaded the first time a picture is decoded:
// most runs have no replacement art, and linking SDL_image with the image libraries it pulls in
// cost every launch ~2.5 ms before main(). Feed it only files readPngFile (png.h) passed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/sdl_handles.h"

namespace zh {

// The picture as 8-bit RGBA rows; null with the reason in `error` when the decoder cannot be
// loaded or refuses the bytes.
sdl::Surface decodePng(const std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace zh
