#include "platform/render/frame_pacer.h"

#include <algorithm>

namespace zh {

FramePacer::FramePacer(double framesPerSecond)
    : framesPerSecond_(framesPerSecond > 1 ? framesPerSecond : 60) {}

double FramePacer::period() const { return (vsync_ ? 0.9 : 1.0) / framesPerSecond_; }

FramePacer::Clock::duration FramePacer::wait(Clock::time_point now) {
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period()));
    if (!started_ || now > deadline_ + step) {
        started_ = true;
        deadline_ = now;
        return Clock::duration::zero();
    }
    deadline_ += step;
    return std::max(Clock::duration::zero(), deadline_ - now);
}

double FramePacer::frameSeconds(Clock::time_point frameStart) {
    double seconds = lastStart_ == Clock::time_point{} ? 1 / framesPerSecond_
                                                       : std::chrono::duration<double>(frameStart - lastStart_).count();
    lastStart_ = frameStart;
    return std::max(0.0, seconds);
}

}  // namespace zh
