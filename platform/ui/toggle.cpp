/*
 * Holds an on/off state and keeps the checkmark object's active state equal to it. Taps end in
 * flip(), which calls the handlers; setIsOn() does not.
 */
#include "platform/ui/toggle.h"

#include "platform/content/fields.h"
#include "platform/core/game_object.h"

namespace zh {

void Toggle::setIsOn(bool on) {
    isOn_ = on;
    showCheckmark();
}

bool Toggle::tap() {
    if (!tappable()) return false;
    flip();
    return true;
}

void Toggle::flip() {
    isOn_ = !isOn_;
    showCheckmark();
    bool now = isOn_;
    onValueChanged.invoke(now);
}

void Toggle::showCheckmark() {
    if (GameObject* mark = checkmark.get()) mark->setActive(isOn_);
}

// Scene values are written straight into isOn_ through describe(), so the mark is brought into
// line before each layout.
void Toggle::beforeLayout() { showCheckmark(); }

void Toggle::describe(Fields& f) {
    f.field("isOn", isOn_)
        .field("interactable", interactable)
        .field("checkmark", checkmark)
        .field("onValueChanged", onValueChanged);
}

}  // namespace zh
