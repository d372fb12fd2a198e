#pragma once
// A large opaque picture drawn as fills where its rows are one colour. Copying a screenful of
// pixels reads as many as it writes, while a software renderer's fill only writes, so a sky whose
// gradient makes most rows one colour each is drawn run of rows by run of rows: each run's colour
// filled, and only the spans where something stands on it (a sun, a cloud) copied.
#include <cstdint>
#include <vector>

#include <SDL.h>

namespace zh {

struct FillRun {
    struct Span {
        int left = 0, right = 0;  // columns [left, right)
    };
    int top = 0, bottom = 0;           // rows [top, bottom) of the picture
    std::vector<Span> copied;          // copied as they are, left to right; the rest is one colour
    std::uint8_t r = 0, g = 0, b = 0;  // that colour
};

// The runs of a picture of 32-bit pixels of `format`, rows `pitch` bytes apart; empty when fills
// would not save enough of the copying to pay for their drawing calls.
std::vector<FillRun> planFills(const std::uint8_t* pixels, int pitch, int width, int height, Uint32 format);

// Draws `texture`, whose plan `runs` is, untinted and opaque at `at` on a target of width ×
// height pixels: the same pixels as copying it there.
void drawFills(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& at, const std::vector<FillRun>& runs,
               int width, int height);

}  // namespace zh
