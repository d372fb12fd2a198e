/*
 * Joins a widget to the engine's UiSystem and takes it out again, and turns one finger's down,
 * move and up calls into a tap. A tap needs the finger to have gone down here and to lift inside
 * hitRect while the control is shown and interactable.
 */
#include "platform/ui/widget.h"

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace zh {

Widget::~Widget() {
    if (ui_) ui_->remove(*this);
}

void Widget::onAdded() {
    ui_ = &engine().ui();
    ui_->add(*this);
}

// The pivot is the local origin: size 100 by 40 with pivot (0, 0.5) spans x 0 to 100 and y -20 to
// 20 before the transform applies.
Rect Widget::screenRect() const {
    Rect local{{-pivot_.x * size_.x, -pivot_.y * size_.y}, {(1 - pivot_.x) * size_.x, (1 - pivot_.y) * size_.y}};
    return screenRectOf(transform(), local);
}

bool Widget::shown() const {
    return drawIndex_ >= 0 && gameObject().activeInHierarchy() && !gameObject().destroyPending();
}

// Runs before ~Widget, so fingers let go while the control is still registered.
Control::~Control() {
    if (uiSystem()) uiSystem()->forget(*this);
}

Color Control::stateTint() const { return interactable ? Color{} : Color{0.78f, 0.78f, 0.78f, 0.5f}; }

const GameObject* Control::touchArea() const { return &gameObject(); }

bool Control::tappable() { return uiSystem() && uiSystem()->blockedReason(*this).empty(); }

void TapControl::pointerDown(Vec2) { held_ = over_ = true; }

void TapControl::pointerMove(Vec2 at) { over_ = held_ && hitRect().contains(at); }

void TapControl::pointerUp(Vec2 at) {
    bool taps = held_ && interactable && shown() && hitRect().contains(at);
    // Cleared before tapped(), so handlers see the control as released.
    held_ = over_ = false;
    if (taps) tapped();
}

void TapControl::pointerCancel() { held_ = over_ = false; }

void TapControl::onActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) held_ = over_ = false;
}

}  // namespace zh
