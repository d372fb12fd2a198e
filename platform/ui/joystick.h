#pragma once
// The on-screen joystick: a background the finger goes down on and a handle it drags. The handle
// follows the finger but stays within handleRange of the joystick's centre (its object's position)
// and springs back to the centre when the finger lifts. The arrow keys and A/D push it fully left
// or right while no finger holds it. Put the handle on a child of the joystick's object: at rest its
// position is then exactly the joystick's.
#include "platform/core/handle.h"
#include "platform/ui/widget.h"

namespace zh {

class GameObject;

class Joystick : public Control {
public:
    static constexpr const char* componentTypeName = "Joystick";

    Ref<GameObject> background;  // where a finger must go down; none: the joystick's own object
    Ref<GameObject> handle;      // the knob that moves
    float handleRange = 100;     // farthest the handle goes from the centre, reference pixels
    bool keyboard = true;        // left/right arrows and A/D move it while no finger does

    Vec2 offset() const { return offset_; }  // handle from centre, in the joystick's own units
    Vec2 direction() const;                  // offset ÷ handleRange, each axis -1..1
    bool held() const { return finger_ || scripted_ || keyed_; }  // off centre on purpose

    // Holds the handle at fractionX of its range (negative: left) as a finger would, until
    // release(); false while the joystick is hidden or disabled.
    bool hold(float fractionX);
    void release();  // lets go of the handle from whatever holds it; it recentres

    Rect hitRect() const override;  // the background's rectangle
    const GameObject* touchArea() const override;  // the background
    void describe(Fields& fields) override;
    void onActiveChanged(bool activeInHierarchy) override;

protected:
    void afterLayout() override;
    unsigned frameCalls() const override { return callsReadKeys; }
    void readKeys(const Input& input) override;
    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;
    void pointerUp(Vec2 at) override;
    void pointerCancel() override;

private:
    void moveTo(Vec2 local);  // clamped into the range
    void placeHandle();
    Vec2 toLocal(Vec2 screen) const;
    Vec2 offset_;
    bool finger_ = false;
    bool scripted_ = false;
    bool keyed_ = false;
};

}  // namespace zh
