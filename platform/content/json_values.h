#pragma once
// Reading one value of each field kind from JSON, strictly: a value of another kind, a number out
// of the field's range or a fraction for a whole number is an error naming the place.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/content/fields.h"
#include "platform/content/load_error.h"

namespace zh {
class LayerNames;
}

namespace zh::content {

float readFloat(const nlohmann::json& value, Range range, const Where& where);
int readInt(const nlohmann::json& value, Range range, const Where& where);
bool readBool(const nlohmann::json& value, const Where& where);
std::string readText(const nlohmann::json& value, const Where& where);
Vec2 readVec2(const nlohmann::json& value, const Where& where);  // [x, y]
// [x, y, z] or [x, y]; a left-out z keeps the value of `current` (the member's default).
Vec3 readVec3(const nlohmann::json& value, Vec3 current, const Where& where);
Color readColor(const nlohmann::json& value, const Where& where);  // [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"
LayerMask readLayerMask(const nlohmann::json& value, const LayerNames& layers, const Where& where);
// An object path ("Player/GroundCheck"), or "" for null (no object).
std::string readObjectPath(const nlohmann::json& value, const Where& where);

}  // namespace zh::content
