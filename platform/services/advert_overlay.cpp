/*
 * Keeps one advert's clock and settles how it ends. Frame time comes in through advance(), touches
 * and Escape through process(), which ends in close(). The first of them to set result_ decides
 * the outcome, and the clock stops there.
 */
#include "platform/services/advert_overlay.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"

namespace zh {

int AdvertOverlay::secondsLeft() const {
    // The small tolerance absorbs float error before rounding up: 3.00005 seconds left shows 3,
    // not 4.
    return static_cast<int>(std::ceil(std::max(0.0f, showing_.lengthSeconds - elapsed_) - 1e-4f));
}

int AdvertOverlay::secondsUntilClosable() const {
    return static_cast<int>(std::ceil(std::max(0.0f, showing_.closableAfterSeconds - elapsed_) - 1e-4f));
}

bool AdvertOverlay::canClose() const {
    return !result_ && (showing_.rewarded || elapsed_ + 1e-4f >= showing_.closableAfterSeconds);
}

void AdvertOverlay::advance(float realSeconds) {
    if (result_) return;
    if (realSeconds > 0) elapsed_ += realSeconds;
    if (elapsed_ + 1e-4f >= showing_.lengthSeconds) result_ = AdResult::finished;
}

bool AdvertOverlay::close() {
    if (!canClose()) return false;
    // Closing before the end gives up the advert, whichever kind it is.
    result_ = AdResult::skipped;
    return true;
}

// At a height of 1000 the side is 110 and the margin 40; below 400 the minimum of 44 takes over.
Rect AdvertOverlay::closeRect(int screenWidth, int screenHeight) {
    // A square in the top-right corner, sized from the screen's height like the rest of the UI.
    float side = std::max(44.0f, screenHeight * 0.11f);
    float margin = screenHeight * 0.04f;
    Vec2 max{screenWidth - margin, screenHeight - margin};
    return {{max.x - side, max.y - side}, max};
}

void AdvertOverlay::process(const Input& input) {
    if (input.keyDown(Key::escape)) close();
    Rect target = closeRect(input.screenWidth(), input.screenHeight());
    for (const Touch& t : input.touches()) {
        // A press elsewhere disarms the control, so a finger that slides onto it and lifts there
        // does not close the advert.
        if (t.phase == TouchPhase::began) armed_ = target.contains(t.position);
        if (t.phase == TouchPhase::ended && armed_) {
            armed_ = false;
            if (target.contains(t.position)) close();
        }
    }
}

}  // namespace zh
