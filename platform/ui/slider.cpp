/*
 * Keeps a number inside a range and shows it by moving the anchors of the fill and the handle.
 * Touches and drag() go through change(), which tells the handlers, while setValue() and
 * beforeLayout() write the value silently. All of these pass the number through limited() first.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/ui/rect_transform.h"

namespace zh {

float Slider::limited(float value) const {
    // NaN or infinity leaves the current value as it was.
    if (!std::isfinite(value)) return value_;
    // The range may run backwards (minValue 10, maxValue 0); std::clamp needs its bounds in order.
    float low = std::min(minValue, maxValue), high = std::max(minValue, maxValue);
    value = std::clamp(value, low, high);
    return wholeNumbers ? std::round(value) : value;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0;
    return clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::setValue(float value) {
    value_ = limited(value);
    placeParts();
}

bool Slider::drag(float value) {
    if (!tappable()) return false;
    change(value);
    return true;
}

void Slider::change(float value) {
    value = limited(value);
    if (value == value_) return;
    value_ = value;
    // Value and parts are up to date before the handlers run.
    placeParts();
    onValueChanged.invoke(value);
}

void Slider::placeParts() {
    float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = t;
    }
    if (RectTransform* knob = handleRect.get()) knob->anchorMin.x = knob->anchorMax.x = t;
}

void Slider::beforeLayout() {
    // The range may have changed since the value was set (a scene sets both in any order).
    value_ = limited(value_);
    placeParts();
}

void Slider::follow(Vec2 at) {
    if (!interactable || !shown()) return;
    Rect track = hitRect();
    // With a track from x 100 to 300 and a range of 0 to 10, a finger at 150 gives t = 0.25 and
    // the value 2.5.
    float t = track.width() > 0 ? clamp01((at.x - track.min.x) / track.width()) : 0;
    change(minValue + t * (maxValue - minValue));
}

void Slider::pointerDown(Vec2 at) { follow(at); }

void Slider::pointerMove(Vec2 at) { follow(at); }

void Slider::describe(Fields& f) {
    f.field("minValue", minValue)
        .field("maxValue", maxValue)
        .field("wholeNumbers", wholeNumbers)
        .field("value", value_)
        .field("interactable", interactable)
        .field("fillRect", fillRect)
        .field("handleRect", handleRect)
        .field("onValueChanged", onValueChanged);
}

}  // namespace zh
