#pragma once
// How an object created from a template takes its overrides: a key given on the object replaces
// the template's; "transform" replaces per key (position, rotation, scale); a component replaces
// fields of the template's component of the same type (the n-th of that type for the n-th given),
// or is added; a child replaces keys of the template's child of the same name, or is added.
#include <nlohmann/json_fwd.hpp>

namespace zh::content {

// Applies `overrides` (an object definition without its "template" key) onto `base`. Shapes are
// not checked here: a wrong shape is left in place for the object reader to refuse.
void mergeOverrides(nlohmann::json& base, const nlohmann::json& overrides);

}  // namespace zh::content
