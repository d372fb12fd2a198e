#pragma once
// Picks the frames of a sprite from named parameters and time, and shows them through the
// object's SpriteRenderer. The controller names the art family ("Character", "Coin"); the
// parameters are whatever the game sets ("Speed", "OnGround", "WhatCharakterIsSelected").
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/handle.h"

namespace zh {

struct AnimationController;
class SpriteRenderer;

class Animator : public Behaviour {
public:
    static constexpr const char* componentTypeName = "Animator";

    std::string controller;  // the animation controller's name; unknown or empty animates nothing

    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;  // 0 when never set
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;    // false when never set
    void setInteger(std::string_view name, int value);
    int getInteger(std::string_view name) const;  // 0 when never set

    // Moves the animation on by `seconds` (scaled game time) and re-picks the frame.
    void advance(float seconds);
    int look() const { return look_; }    // index into the controller's looks
    int state() const { return state_; }  // index into the controller's states
    int frame() const { return frame_; }  // index into the state's frames
    // Sprite name of the current frame; empty when the controller is unknown.
    const std::string& currentSprite() const;

    void update() override;  // advances by the frame time and shows the frame
    void describe(Fields& fields) override;

private:
    template <class T>
    struct Parameter {
        std::string name;
        T value{};
    };
    template <class T>
    static void set(std::vector<Parameter<T>>& list, std::string_view name, T value);
    template <class T>
    static T get(const std::vector<Parameter<T>>& list, std::string_view name);
    const AnimationController* resolve();

    std::vector<Parameter<float>> floats_;
    std::vector<Parameter<bool>> bools_;
    std::vector<Parameter<int>> integers_;
    const AnimationController* resolved_ = nullptr;
    Ref<SpriteRenderer> renderer_;  // the object's renderer that shows the frames
    struct Shown {
        const AnimationController* controller = nullptr;
        int look = 0, state = 0, frame = 0;
        friend bool operator==(const Shown&, const Shown&) = default;
    };
    Shown named_;                              // the frame frameName_ names
    const std::string* frameName_ = nullptr;  // names stay for the whole run (animationFrameName)
    std::string resolvedName_;
    int look_ = 0;
    int state_ = 0;
    int frame_ = 0;
    float phase_ = 0;  // frames elapsed in the current state, fractional
};

}  // namespace zh
