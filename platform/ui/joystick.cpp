/*
 * Turns a finger, a scripted hold or held keys into one handle offset, kept in the joystick's
 * local units. The flags finger_, scripted_ and keyed_ tell who holds the handle; a finger or a
 * script takes over from the others, while keys wait until neither holds it. Each source moves the
 * handle through moveTo, which limits the offset and places the knob, and lets go through release.
 */
#include "platform/ui/joystick.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/ui/rect_transform.h"

namespace zh {

Vec2 Joystick::direction() const {
    if (!(handleRange > 0)) return {};
    return {offset_.x / handleRange, offset_.y / handleRange};
}

bool Joystick::hold(float fractionX) {
    if (!std::isfinite(fractionX) || !tappable()) return false;
    finger_ = keyed_ = false;
    scripted_ = true;
    moveTo({std::clamp(fractionX, -1.0f, 1.0f) * handleRange, 0});
    return true;
}

void Joystick::release() {
    finger_ = scripted_ = keyed_ = false;
    offset_ = {};
    placeHandle();
}

Rect Joystick::hitRect() const {
    GameObject* area = background.get();
    if (!area || area == &gameObject()) return screenRect();
    if (auto* rect = area->get<RectTransform>()) return rect->screenRect();
    if (auto* widget = area->get<Widget>()) return widget->screenRect();
    return screenRect();
}

const GameObject* Joystick::touchArea() const {
    const GameObject* area = background.get();
    return area ? area : &gameObject();
}

// Undoes the canvas scale as well: at 1.25 screen pixels per unit, a finger 125 pixels right of
// the centre gives 100.
Vec2 Joystick::toLocal(Vec2 screen) const { return transform().localToWorld().inverse().apply(screen); }

// Shortens a too long offset without turning it: with range 100, (300, 400) has length 500 and
// becomes (60, 80). A non-finite input recentres the handle.
void Joystick::moveTo(Vec2 local) {
    float range = std::max(handleRange, 0.0f);
    float length = std::hypot(local.x, local.y);
    if (!std::isfinite(length)) local = {};
    else if (length > range) local = range > 0 ? local * (range / length) : Vec2{};
    offset_ = local;
    placeHandle();
}

void Joystick::placeHandle() {
    GameObject* knob = handle.get();
    if (!knob) return;
    Transform& t = knob->transform();
    // As a child of the joystick the handle takes the offset as it is, so at rest its position is
    // bit for bit the joystick's; elsewhere it goes through world coordinates.
    if (t.parent() == &transform()) {
        t.setLocalPosition({offset_.x, offset_.y, t.localPosition().z});
        return;
    }
    Vec2 world = transform().localToWorld().apply(offset_);
    t.setPosition({world.x, world.y, t.position().z});
}

void Joystick::afterLayout() {
    // Needed for finger and scripted holds, since readKeys returns early for both and would not
    // notice the control being disabled.
    if (held() && !interactable) release();
    placeHandle();  // the layout has just put the handle where its rectangle says
}

void Joystick::readKeys(const Input& input) {
    if (!keyboard || finger_ || scripted_) return;
    bool usable = interactable && shown();
    // Opposite keys cancel to 0, and so does a hidden or disabled joystick; either way a push
    // begun by keys is released below.
    int x = usable ? int(input.keyHeld(Key::right) || input.keyHeld(Key::d)) -
                         int(input.keyHeld(Key::left) || input.keyHeld(Key::a))
                   : 0;
    if (x != 0) {
        keyed_ = true;
        moveTo({x * handleRange, 0});
    } else if (keyed_) {
        release();
    }
}

void Joystick::pointerDown(Vec2 at) {
    scripted_ = keyed_ = false;
    // Set before any movement, so the handle jumps to the finger at once. After release() or
    // hold() clears it, the rest of that touch is ignored.
    finger_ = true;
    moveTo(toLocal(at));
}

void Joystick::pointerMove(Vec2 at) {
    if (finger_) moveTo(toLocal(at));
}

void Joystick::pointerUp(Vec2) {
    if (finger_) release();
}

void Joystick::pointerCancel() {
    if (finger_) release();
}

void Joystick::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) release();
}

void Joystick::describe(Fields& f) {
    f.field("background", background)
        .field("handle", handle)
        .field("handleRange", handleRange, {0, 10000})
        .field("keyboard", keyboard)
        .field("interactable", interactable);
}

}  // namespace zh
