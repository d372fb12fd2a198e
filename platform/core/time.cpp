#include "platform/core/time.h"

namespace zh {

float Time::realFrameSeconds(float realSeconds) {
    if (!(realSeconds > 0)) return 0;  // also catches NaN
    return realSeconds > maximumDeltaTime ? maximumDeltaTime : realSeconds;
}

void Time::beginFrame(float realSeconds) {
    realSeconds = realFrameSeconds(realSeconds);
    unscaledDeltaTime_ = realSeconds;
    deltaTime_ = held_ ? 0 : realSeconds * timeScale_;
    time_ += deltaTime_;
    realTime_ += realSeconds;
    accumulator_ += deltaTime_;
    ++frames_;
}

int Time::takeFixedSteps() {
    // A small tolerance so that a 0.02 s frame always runs exactly one step despite rounding.
    constexpr double tolerance = 1e-7;
    int steps = 0;
    while (accumulator_ + tolerance >= fixedDeltaTime && steps < 64) {
        accumulator_ -= fixedDeltaTime;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    return steps;
}

}  // namespace zh
