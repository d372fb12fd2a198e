/*
 * Checks a JSON object key by key. The typed readers go through find(), which notes the key as
 * asked for and hands back its value, and they write the output only once kind and range hold.
 * While an error is held find() returns null, so a chain of calls can run on to finish(), which
 * compares the object's keys with the noted ones and so must come after the last read. The JSON is
 * held by reference and must outlive the reader.
 */
#include "platform/content/strict_object.h"

#include <cmath>

#include <fmt/format.h>

namespace zh::content {

StrictObject::StrictObject(const nlohmann::json& object, std::string where) : object_(object), where_(std::move(where)) {
    if (!object_.is_object()) error_ = fmt::format("{}: expected an object", where_);
}

void StrictObject::fail(std::string_view key, std::string_view what) {
    if (error_.empty()) error_ = fmt::format("{}: '{}': {}", where_, key, what);
}

const nlohmann::json* StrictObject::find(std::string_view key, bool optional) {
    if (!ok()) return nullptr;
    asked_.emplace(key);
    auto it = object_.find(key);
    if (it != object_.end()) return &*it;
    if (!optional) fail(key, "missing");
    return nullptr;
}

StrictObject& StrictObject::text(std::string_view key, std::string& out, bool optional) {
    if (const nlohmann::json* v = find(key, optional)) {
        if (v->is_string()) out = v->get<std::string>();
        else fail(key, "expected a text");
    }
    return *this;
}

StrictObject& StrictObject::boolean(std::string_view key, bool& out, bool optional) {
    if (const nlohmann::json* v = find(key, optional)) {
        if (v->is_boolean()) out = v->get<bool>();
        else fail(key, "expected true or false");
    }
    return *this;
}

StrictObject& StrictObject::number(std::string_view key, float& out, float min, float max, bool optional) {
    if (const nlohmann::json* v = find(key, optional)) {
        double d = v->is_number() ? v->get<double>() : std::nan("");
        if (!v->is_number()) fail(key, "expected a number");
        else if (!(d >= min && d <= max)) fail(key, fmt::format("expected a number from {} to {}, found {}", min, max, d));
        else out = static_cast<float>(d);
    }
    return *this;
}

StrictObject& StrictObject::integer(std::string_view key, int& out, int min, int max, bool optional) {
    if (const nlohmann::json* v = find(key, optional)) {
        // True for signed and unsigned values but not for floats, so 5 passes and 5.0 is refused.
        if (!v->is_number_integer()) {
            fail(key, "expected a whole number");
        } else {
            // Read wide, so a huge number is reported as out of range instead of wrapping.
            auto n = v->is_number_unsigned() ? static_cast<long double>(v->get<std::uint64_t>())
                                             : static_cast<long double>(v->get<std::int64_t>());
            if (n < min || n > max) fail(key, fmt::format("expected a whole number from {} to {}", min, max));
            else out = static_cast<int>(n);
        }
    }
    return *this;
}

const nlohmann::json* StrictObject::value(std::string_view key, bool optional) { return find(key, optional); }

bool StrictObject::finish() {
    if (!ok()) return false;
    // Walks the keys present, not those asked for, so an absent optional key is no error here.
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!asked_.contains(it.key())) {
            fail(it.key(), "unknown key");
            break;
        }
    return ok();
}

}  // namespace zh::content
