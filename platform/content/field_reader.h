#pragma once
// Sets a component's declared fields from its JSON object in a scene file.
#include <nlohmann/json_fwd.hpp>

#include "platform/content/pending.h"

namespace zh {
class Component;
}

namespace zh::content {

// Reads every field `component` declares from `values` (its "type" key aside) and refuses any
// key it does not declare. References and bindings are noted in `pending`.
void readFields(Component& component, const nlohmann::json& values, const Where& where, const LoadContext& context,
                Pending& pending);

}  // namespace zh::content
