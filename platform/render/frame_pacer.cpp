#include "platform/render/frame_pacer.h"

#include <algorithm>

namespace zh {

namespace {
// Presents in a row that must agree before the pacer changes its mind about vsync, so one odd
// frame (a stall, a late wake-up) does not flip it.
constexpr int evidenceNeeded = 8;
}  // namespace

FramePacer::FramePacer(double displayHz) : period_(1.0 / 60) { setDisplayRate(displayHz); }

void FramePacer::setDisplayRate(double hz) { period_ = 1.0 / (hz > 1 ? hz : 60); }

void FramePacer::setVsync(bool vsync) {
    vsync_ = vsync;
    if (!vsync) vsyncWaits_ = false;
    evidence_ = 0;
}

// A present that waits for the display takes a good part of a period; presents a period apart
// that returned at once mean the timer is what paced them. A waiting vsync that stops waiting
// (the window was minimised) shows as presents coming quicker than the display's rate.
void FramePacer::judgeVsync(double presentSeconds, double intervalSeconds) {
    bool disagrees = vsyncWaits_ ? intervalSeconds < 0.75 * period_ : presentSeconds > 0.25 * period_;
    evidence_ = disagrees ? evidence_ + 1 : 0;
    if (evidence_ < evidenceNeeded) return;
    vsyncWaits_ = !vsyncWaits_;
    evidence_ = 0;
}

FramePacer::Clock::duration FramePacer::presented(Clock::time_point presentStart, Clock::time_point now) {
    if (vsync_ && started_)
        judgeVsync(std::chrono::duration<double>(now - presentStart).count(),
                   std::chrono::duration<double>(now - lastPresent_).count());
    lastPresent_ = now;
    auto step = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
    // The next frame is due a period after this one was; with a waiting vsync the display holds
    // that beat itself, and the timer only keeps the beat for the moment it stops waiting.
    if (!started_ || now > deadline_ + step || vsyncWaits_) {
        started_ = true;
        deadline_ = now;
        return Clock::duration::zero();
    }
    deadline_ += step;
    return std::max(Clock::duration::zero(), deadline_ - now);
}

double FramePacer::frameSeconds(Clock::time_point frameStart) {
    double seconds = lastStart_ == Clock::time_point{} ? period_
                                                       : std::chrono::duration<double>(frameStart - lastStart_).count();
    lastStart_ = frameStart;
    return std::max(0.0, seconds);
}

}  // namespace zh
