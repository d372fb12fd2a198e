#pragma once
// A named hop in a chain of handlers: a shared template's button binds Invoke on a relay object,
// and the scene made from it fills the relay's onInvoke with its own handlers. So a template can
// run what differs per scene at a fixed place in its order.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/core/event.h"

namespace zh {

class EventRelay : public Behaviour {
public:
    static constexpr const char* componentTypeName = "EventRelay";

    Event<> onInvoke;  // the handlers Invoke calls, in order

    void Invoke() { onInvoke.invoke(); }
    void describe(Fields& f) override { f.field("onInvoke", onInvoke).handler("Invoke", &EventRelay::Invoke); }
};

}  // namespace zh
