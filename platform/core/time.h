#pragma once
// Frame time, game time and the global time scale.
namespace zh {

class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;     // seconds per physics step
    static constexpr float maximumDeltaTime = 1.0f / 3; // a longer frame counts as this long

    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }  // scaled, seconds
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }  // real frame time, capped, seconds
    float time() const { return static_cast<float>(time_); }        // game time: scaled seconds since start
    float realTime() const { return static_cast<float>(realTime_); } // unscaled seconds since start
    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Held by the platform (an advert covers the screen): game time stands still, whatever the
    // time scale, and the time scale itself is left as the game set it.
    bool held() const { return held_; }
    long frameCount() const { return frames_; }

    // A frame's real seconds as the clock counts them: NaN and negatives are 0, long frames capped.
    static float realFrameSeconds(float realSeconds);
    // Engine side: called once at the start of every frame with the real time since the last one.
    void beginFrame(float realSeconds);
    void setHeld(bool held) { held_ = held; }  // for the frames from the next beginFrame on
    // Engine side: how many fixed steps this frame runs; keeps the remainder for the next frame.
    int takeFixedSteps();
    void setInFixedStep(bool inStep) { inFixedStep_ = inStep; }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    double accumulator_ = 0;
    long frames_ = 0;
    bool inFixedStep_ = false;
    bool held_ = false;
};

}  // namespace zh
