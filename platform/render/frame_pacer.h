#pragma once
// Keeps the loop at a steady rate: after each frame it says how long to sleep until the next
// one is due. With vsync the display already paces the loop, so the timer only catches the case
// where presenting does not block (a software renderer, a minimised window) and never spins.
#include <chrono>

namespace zh {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60);
    // With vsync the timer aims a little faster than the display, so it never makes a frame miss
    // its vertical blank; the blank then holds the rate.
    void setVsync(bool vsync) { vsync_ = vsync; }
    double period() const;  // seconds the timer allows a frame

    // Called once a frame ends at `now`: how long to sleep before the next frame starts. After a
    // frame longer than a period the beat starts afresh, so slow frames are never made up for by
    // rushed ones.
    Clock::duration wait(Clock::time_point now);
    // Real seconds between the starts of the last two frames, for the engine's frame time.
    double frameSeconds(Clock::time_point frameStart);

private:
    double framesPerSecond_;
    bool vsync_ = false;
    bool started_ = false;
    Clock::time_point deadline_{};
    Clock::time_point lastStart_{};
};

}  // namespace zh
