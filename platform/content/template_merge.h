#pragma once
// How an object created from a template takes its overrides: a key given on the object replaces
// the template's; "transform" replaces per key (position, rotation, scale); a component replaces
// fields of the template's component of the same type (the n-th of that type for the n-th given),
// or of its family, whose type it then takes; or is added; a child replaces keys of the template's child of the same name, or is added.
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace zh::content {

// Whether a component given on the object (of type `given`) takes the place of the template's
// component of type `existing`: the same type, or a member of the family the template names.
using FillsSlot = std::function<bool(const std::string& existing, const std::string& given)>;

// Applies `overrides` (an object definition without its "template" key) onto `base`. Shapes are
// not checked here: a wrong shape is left in place for the object reader to refuse.
void mergeOverrides(nlohmann::json& base, const nlohmann::json& overrides, const FillsSlot& fills);

}  // namespace zh::content
