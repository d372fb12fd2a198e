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

namespace {
// Calls visit(name, key) for each space-separated key name until it returns true.
template <class Visit>
bool anyKeyName(std::string_view names, Visit visit) {
    while (!names.empty()) {
        std::size_t space = names.find(' ');
        std::string_view name = names.substr(0, space);
        names = space == std::string_view::npos ? std::string_view{} : names.substr(space + 1);
        if (!name.empty() && visit(name, keyFromName(name))) return true;
    }
    return false;
}
}  // namespace

// A key clicks the button only where a tap could reach it, and only if no control in front
// took that key in this frame (Escape that opens the pause panel must not also close it).
// Whether it can be reached is a hit test, so it is asked only in a frame where one of its keys
// went down or an unknown name is still to be reported.
void Button::readKeys(const Input& input) {
    if (keys.empty() || !uiSystem()) return;
    // In the many frames without a key, only an unknown name still to be reported matters.
    if (!input.anyKeyDown()) {
        if (warned_ || keys == knownKeys_) return;
        if (!anyKeyName(keys, [](std::string_view, Key key) { return key == Key::unknown; })) {
            knownKeys_ = keys;
            return;
        }
    }
    bool worthAsking = anyKeyName(keys, [&](std::string_view, Key key) {
        return key == Key::unknown ? !warned_ : input.keyDown(key);
    });
    if (!worthAsking || !uiSystem()->reachable(*this)) return;
    anyKeyName(keys, [&](std::string_view name, Key key) {
        if (key == Key::unknown && !warned_) {
            warned_ = true;
            log().warning(fmt::format("Button '{}' names the unknown key '{}'", gameObject().path(), name));
        }
        if (key == Key::unknown || !input.keyDown(key) || !uiSystem()->claimKey(key)) return false;
        press();
        return true;
    });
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
