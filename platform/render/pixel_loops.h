#pragma once
// The inner loops of drawing straight into a surface (direct_drawing.h): copies, blends and fills of
// 32-bit pixels laid out as blue, green, red, alpha bytes (SDL's ARGB8888 and RGB888 on a
// little-endian machine). They compute what SDL's software blitters compute, to within a level of
// rounding, but a row at a time and in a form the compiler turns into vector code, with no
// per-call set-up. Nothing here clips: the caller passes rectangles inside both pictures.
#include <cstdint>

namespace zh::pixels {

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A picture's rows: `pitch` bytes apart; `alpha` tells whether its fourth byte is coverage (a
// picture without alpha counts as opaque everywhere, whatever that byte holds).
struct Picture {
    std::uint8_t* data = nullptr;
    int width = 0, height = 0, pitch = 0;
    bool alpha = false;
    std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data + static_cast<long>(y) * pitch); }
};

// A colour multiplied into every pixel drawn, and an opacity multiplied into its alpha.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool plainColour() const { return r == 255 && g == 255 && b == 255; }
};

// Rows `from` of `source` onto `target` at (x, y); `blend` mixes by the source's alpha times the
// tint's opacity, otherwise the pixels replace what is there (the tint's colour still applies).
// Mirrored horizontally and/or vertically when asked: the source rectangle then lands flipped.
void draw(const Picture& target, int x, int y, const Picture& source, Rect from, bool blend, Tint tint,
          bool flipX = false, bool flipY = false);

// Fills `area` with a colour; `blend` mixes it in by its alpha.
void fill(const Picture& target, Rect area, Tint colour, bool blend);

}  // namespace zh::pixels
