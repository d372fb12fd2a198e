#pragma once
// An on/off switch. A tap (down and up on it) flips it and tells the handlers the new state;
// setIsOn from code changes it silently.
#include "platform/core/event.h"
#include "platform/core/handle.h"
#include "platform/ui/widget.h"

namespace zh {

class GameObject;

class Toggle : public TapControl {
public:
    static constexpr const char* componentTypeName = "Toggle";

    Event<bool> onValueChanged;   // called with the new state after a tap
    Ref<GameObject> checkmark;    // shown exactly while the switch is on (optional)

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);        // no handler runs

    // Flips it as a player's tap would; false (and no change) while hidden or disabled.
    bool tap();

    void describe(Fields& fields) override;

protected:
    unsigned frameCalls() const override { return callsBeforeLayout; }
    void beforeLayout() override;
    void tapped() override { flip(); }

private:
    void flip();          // runs the handlers last
    void showCheckmark();
    bool isOn_ = false;
};

}  // namespace zh
