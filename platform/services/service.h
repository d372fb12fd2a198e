#pragma once
// What every service of the platform (adverts, leaderboards, analytics) shares with the frame: the
// engine calls beginFrame() at the start of every frame on the main thread, and that call is the
// only place where a service runs the game's callbacks. A call into a service never calls back
// inside itself, so a behaviour may call a service from any hook without being re-entered.
namespace zh {

class Service {
public:
    virtual ~Service() = default;
    // Advances the service by the real (unscaled) frame time in seconds and delivers every result and
    // notification queued since the last frame, in the order they were queued.
    virtual void beginFrame(float realSeconds) = 0;
};

}  // namespace zh
