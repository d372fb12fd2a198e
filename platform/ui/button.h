#pragma once
// A push button. It clicks when a finger that went down on it lifts while over it; a finger that
// slides off and lifts elsewhere cancels. Keys named in `keys` press it too.
#include <string>

#include "platform/core/event.h"
#include "platform/ui/widget.h"

namespace zh {

class Button : public Control {
public:
    static constexpr const char* componentTypeName = "Button";

    Event<> onClick;           // the handlers a click calls, in order
    std::string keys;          // key names that click it, separated by spaces ("space up")
    Color normalColor;                                // look while idle
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};       // look while a finger holds it over it
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};   // look while not interactable

    bool pressed() const { return held_ && over_; }  // the finger that went down on it is over it
    Color tint() const;  // the colour for the present state, to multiply into its image

    // Clicks as a player's tap would: runs the handlers, or refuses a hidden or disabled button.
    bool click();

    void describe(Fields& fields) override;
    void onActiveChanged(bool activeInHierarchy) override;

protected:
    void readKeys(const Input& input) override;
    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;
    void pointerUp(Vec2 at) override;
    void pointerCancel() override;

private:
    friend class UiSystem;
    bool warned_ = false;  // an unknown key name was reported
    bool held_ = false;  // a finger went down on it and is still down
    bool over_ = false;  // that finger is over it now
    void press();          // runs the handlers (the last thing it does: they may end the button)
};

}  // namespace zh
