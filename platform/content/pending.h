#pragma once
// What a scene can only settle once all its objects exist: object references and handler bindings
// may point at objects written further down the file.
#include <string>
#include <variant>
#include <vector>

#include "platform/content/fields.h"
#include "platform/content/load_error.h"

namespace zh {
class Registry;
class LayerNames;
}  // namespace zh

namespace zh::content {

// What the loader reads against: the component types and the layer names.
struct LoadContext {
    const Registry& registry;
    const LayerNames& layers;
};

struct PendingReference {
    ObjectSlot slot;
    std::string path;  // "" for none
    Where where;
};

using EventSlot = std::variant<HandlerSlot<>, HandlerSlot<int>, HandlerSlot<float>, HandlerSlot<bool>>;
// A fixed argument written next to a binding; monostate passes the control's own value (if any).
using FixedArgument = std::variant<std::monostate, int, float, bool, std::string>;

struct PendingBinding {
    EventSlot event;
    std::string target;     // object path
    std::string behaviour;  // registered type name of the component on the target, or a family's
    std::vector<std::string> answering;  // the type names that may answer: it, or the family's members
    HandlerCall call;       // a copy, so the binding does not depend on the registry living on
    FixedArgument argument;
    Where where;
};

struct Pending {
    std::vector<PendingReference> references;
    std::vector<PendingBinding> bindings;
};

}  // namespace zh::content
