#pragma once
// Handler bindings of Event fields: {"target": "PauseCanvas/Panel", "behaviour": "PauseMenu",
// "handler": "Pause"}, optionally with a fixed "argument". The bound call holds a handle to the
// behaviour, so once its object is destroyed the call does nothing.
#include <nlohmann/json_fwd.hpp>

#include "platform/content/pending.h"

namespace zh {
class GameObject;
}

namespace zh::content {

// Checks one binding against the registry (type, handler, argument kind) and notes it.
PendingBinding readBinding(const nlohmann::json& entry, EventSlot event, const Registry& registry,
                           const Where& where);

// Adds the handler call on `target`'s component of the binding's type to the event.
void bind(const PendingBinding& binding, GameObject& target);

}  // namespace zh::content
