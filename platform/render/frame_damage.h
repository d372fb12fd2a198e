#pragma once
// What of the screen a frame changes. A frame drawn into a surface that still shows the frame
// before needs drawing only where the two frames' drawing calls differ: each call of either frame
// that the other frame does not have, in the same order among the calls both have, changes the
// pixels under it; everywhere else the same calls land in the same order on the same pixels. The
// changed area is kept as square cells and handed out as rectangles to clip the drawing to.
//
// A running level moves its world every frame, but the sky behind it, the interface over it and
// whatever the camera keeps still often stand: those are not drawn again.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/frame_cache.h"

namespace zh {

class FrameDamage {
public:
    static constexpr int cell = 16;  // pixels a side

    // Given a call of the frame before and one of this frame that differ (of the same texture), marks what the second
    // changes of the first's pixels and returns true when it can tell that more closely than both
    // their areas (a picture moved a little changes only where its rows are not one colour).
    // Tried only for calls of the same texture whose areas are both at least `wide` pixels wide.
    struct Moved {
        int wide = 0;
        std::function<bool(const DrawCall& before, const DrawCall& now, FrameDamage& damage)> mark;
    };

    // Compares `before` and `now` (each call with the screen rectangle it may touch, clipped to
    // the width × height screen) and keeps the area they draw differently.
    void measure(const std::vector<DrawCall>& before, const std::vector<SDL_Rect>& beforeAreas,
                 const std::vector<DrawCall>& now, const std::vector<SDL_Rect>& nowAreas, int width, int height,
                 const Moved& moved);
    // Marks columns [left, right) of screen row `y` changed (for a Moved rule; called for many
    // short spans a frame, so kept inline).
    void markRow(int y, int left, int right) {
        left = left < 0 ? 0 : left;
        right = right > width_ ? width_ : right;
        if (y < 0 || y >= height_ || right <= left) return;
        std::uint8_t* cells = &changed_[static_cast<std::size_t>(y / cell) * columns_];
        for (int c = left / cell, end = (right - 1) / cell; c <= end; ++c) cells[c] = 1;
    }
    void mark(const SDL_Rect& area);
    // Where a call that cannot be drawn in parts touches the changed area, all of its area
    // changes; true when that marked more. gather() then makes rects() anew.
    bool widen(const SDL_Rect& area);
    void gather();
    // The changed area, as rectangles that neither overlap nor leave the screen, in order of
    // their top rows.
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    bool touches(const SDL_Rect& area) const;  // any changed cell under `area`
    std::size_t changedPixels() const;          // of the rectangles together

private:
    struct Cells {
        int left, top, right, bottom;  // columns and rows of cells, the last ones included
    };
    bool cellsUnder(const SDL_Rect& area, Cells& cells) const;  // false when it is off the screen
    int columns_ = 0, rows_ = 0, width_ = 0, height_ = 0;
    std::vector<std::uint8_t> changed_;  // per cell, row by row
    std::vector<SDL_Rect> rects_;
    std::vector<std::pair<std::uint64_t, int>> byHash_;  // the calls before, sorted
    std::vector<int> before_, now_;  // per call: its match in the other frame, or -1
    std::vector<int> next_;
    std::vector<std::size_t> open_, reaching_;  // rects_ reaching the row of cells above, and this one
};

// What tells two calls apart, folded into a number: equal calls give equal numbers.
std::uint64_t hashOf(const DrawCall& call);

}  // namespace zh
