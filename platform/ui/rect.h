#pragma once
// An axis-aligned rectangle in screen pixels (origin bottom-left, y up).
#include "platform/core/math.h"

namespace zh {

struct Rect {
    Vec2 min;  // bottom-left corner, pixels
    Vec2 max;  // top-right corner, pixels
    float width() const { return max.x - min.x; }    // pixels
    float height() const { return max.y - min.y; }   // pixels
    Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // Edges count as inside, so a touch on the seam of two widgets finds one of them.
    bool contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool empty() const { return !(max.x > min.x && max.y > min.y); }
    friend bool operator==(Rect, Rect) = default;
};

}  // namespace zh
