#pragma once
// A push button. It clicks when a finger that went down on it lifts while over it; a finger that
// slides off and lifts elsewhere cancels. Keys named in `keys` press it too.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace zh {

class Button : public TapControl {
public:
    static constexpr const char* componentTypeName = "Button";

    Event<> onClick;           // the handlers a click calls, in order
    std::string keys;          // key names that click it, separated by spaces ("space up")
    Color normalColor;                                // look while idle
    Color pressedColor{0.86f, 0.82f, 0.74f, 1};       // look while a finger holds it over it (warmer, not grey)
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};   // look while not interactable

    Color tint() const;  // the colour for the present state, to multiply into its image
    Color stateTint() const override { return tint(); }
    bool popsWhenTouched() const override { return true; }

    // Clicks as a player's tap would: runs the handlers, or refuses a hidden or disabled button.
    bool click();

    void describe(Fields& fields) override;

protected:
    unsigned frameCalls() const override { return callsReadKeys; }
    void readKeys(const Input& input) override;
    void tapped() override { press(); }

private:
    bool warned_ = false;  // an unknown key name was reported
    std::string knownKeys_;  // keys as last seen naming known keys only
    void press();          // runs the handlers (the last thing it does: they may end the button)
};

}  // namespace zh
