#include "platform/ui/button.h"

#include <fmt/format.h>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace zh {

Color Button::tint() const {
    if (!interactable) return disabledColor;
    return pressed() ? pressedColor : normalColor;
}

bool Button::click() {
    if (!tappable()) return false;
    press();
    return true;
}

void Button::press() { onClick.invoke(); }

// A key clicks the button only where a tap could reach it, and only if no control in front
// took that key in this frame (Escape that opens the pause panel must not also close it).
void Button::readKeys(const Input& input) {
    if (keys.empty() || !uiSystem() || !uiSystem()->reachable(*this)) return;
    std::string_view rest = keys;
    while (!rest.empty()) {
        std::size_t space = rest.find(' ');
        std::string_view name = rest.substr(0, space);
        rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
        if (name.empty()) continue;
        Key key = keyFromName(name);
        if (key == Key::unknown && !warned_) {
            warned_ = true;
            log().warning(fmt::format("Button '{}' names the unknown key '{}'", gameObject().path(), name));
        }
        if (key != Key::unknown && input.keyDown(key) && uiSystem()->claimKey(key)) return press();
    }
}

void Button::describe(Fields& f) {
    f.field("onClick", onClick)
        .field("interactable", interactable)
        .field("keys", keys)
        .field("normalColor", normalColor)
        .field("pressedColor", pressedColor)
        .field("disabledColor", disabledColor);
}

}  // namespace zh
