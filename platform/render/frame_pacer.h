#pragma once
// Keeps the loop at the display's rate: after each present it says how long to sleep until the
// next frame is due. It measures how long presenting took and how far apart presents are, so it
// knows whether vsync really waits: where it does (a real display), the display paces the loop
// and the timer stays out of the way; where it does not (a software renderer, a minimised
// window, a driver that ignores the request), the timer paces at exactly the display's rate.
// It never spins.
#include <chrono>

namespace zh {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double displayHz = 60);
    void setDisplayRate(double hz);  // the display's refresh rate; 0 (unknown) counts as 60
    double period() const { return period_; }  // seconds between frames at the display's rate
    void setVsync(bool vsync);       // presenting was asked to wait for the display
    bool vsyncWaits() const { return vsyncWaits_; }  // as measured: the display paces the loop

    // Called once a frame has been presented: presenting began at `presentStart` and returned at
    // `now`. Gives how long to sleep before the next frame starts. After a frame longer than a
    // period the beat starts afresh, so slow frames are never made up for by rushed ones.
    Clock::duration presented(Clock::time_point presentStart, Clock::time_point now);
    // Real seconds between the starts of the last two frames, for the engine's frame time.
    double frameSeconds(Clock::time_point frameStart);

private:
    void judgeVsync(double presentSeconds, double intervalSeconds);

    double period_;
    bool vsync_ = false;
    bool vsyncWaits_ = false;  // until presents are seen to wait, the timer paces
    int evidence_ = 0;         // presents in a row that disagree with vsyncWaits_
    bool started_ = false;
    Clock::time_point deadline_{};
    Clock::time_point lastPresent_{};
    Clock::time_point lastStart_{};
};

}  // namespace zh
