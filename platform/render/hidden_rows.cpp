/*
 * Keeps one row number per screen column, which begin sets to the height and cover can only lower,
 * while from takes the largest over a span.
 */
#include "platform/render/hidden_rows.h"

#include <algorithm>

namespace zh {

void HiddenRows::begin(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    hiddenFrom_.assign(static_cast<std::size_t>(width_), height_);
}

int HiddenRows::from(int left, int right) const {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (right <= left) return height_;
    return *std::max_element(hiddenFrom_.begin() + left, hiddenFrom_.begin() + right);
}

void HiddenRows::cover(int left, int right, int top, int bottom) {
    left = std::max(left, 0);
    right = std::min(right, width_);
    top = std::max(top, 0);
    for (int x = left; x < right; ++x) {
        int& hidden = hiddenFrom_[static_cast<std::size_t>(x)];
        // With 100 stored, rows [60, 100) lower it to 60; rows [60, 90) leave a gap and change
        // nothing.
        if (bottom >= hidden && top < hidden) hidden = top;
    }
}

}  // namespace zh
