#pragma once
// Keyboard and gamepad steering of the menus: the arrows move a visible focus among the buttons a
// tap could reach, Enter or Space (a gamepad's A) presses the focused one. It keeps out of play:
// while a joystick is shown the arrows and Space steer the character. A touch or a click hides
// the focus again, so touch players never see it.
#include "platform/core/math.h"

namespace zh {

class Button;
class Control;
class Input;
class UiSystem;

class Focus {
public:
    // After the frame's keys and touches: moves, shows, hides or presses the focus.
    void update(UiSystem& ui, const Input& input);
    // The focused button while the focus shows; nullptr otherwise.
    const Button* shown() const { return visible_ ? button_ : nullptr; }
    // A control goes away: the focus lets go of it.
    void forget(const Control& control);

private:
    Button* pick(UiSystem& ui, Vec2 direction) const;  // the next button that way, or the first one
    Button* button_ = nullptr;
    bool visible_ = false;
};

}  // namespace zh
