#pragma once
// A horizontal slider from minValue (left) to maxValue (right). A finger that goes down on it sets
// the value under it and drags it while held; each change calls the handlers. setValue from code
// changes it silently. The optional fill and handle rectangles follow the value through their
// anchors (the fill's right anchor and the handle's x anchors), so the renderer draws them as
// ordinary images.
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/widget.h"

namespace zh {

class RectTransform;

class Slider : public Control {
public:
    static constexpr const char* componentTypeName = "Slider";

    float minValue = 0;          // value at the left end
    float maxValue = 1;          // value at the right end
    bool wholeNumbers = false;   // round every value to a whole number
    Event<float> onValueChanged; // called with the new value after each change by the player
    Ref<RectTransform> fillRect;    // stretched from the left end to the value (optional)
    Ref<RectTransform> handleRect;  // placed at the value (optional)

    float value() const { return value_; }
    void setValue(float value);        // clamped and rounded; no handler runs
    float normalizedValue() const;     // 0 at minValue .. 1 at maxValue

    // Moves it to `value` as a player's drag would; false (and no change) while hidden or disabled.
    bool drag(float value);

    void describe(Fields& fields) override;

protected:
    unsigned frameCalls() const override { return callsBeforeLayout; }
    void beforeLayout() override;
    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;

private:
    float limited(float value) const;  // clamped into the range and rounded if whole numbers
    void change(float value);          // sets it and calls the handlers on a change
    void placeParts();
    void follow(Vec2 at);              // the value under a finger
    float value_ = 0;
};

}  // namespace zh
