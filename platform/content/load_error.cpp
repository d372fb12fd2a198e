/*
 * Says where in a content file something went wrong, and throws it as a ContentError. describe
 * joins the filled parts of a Where into one line, and fail throws that line. whereInScene builds
 * a Where from a path of JSON keys and indexes by walking the document alongside the path, picking
 * up readable names as it goes.
 */
#include "platform/content/load_error.h"

#include <nlohmann/json.hpp>

namespace zh::content {

// Empty parts are skipped. With all four set the text reads like "a.json: Player: component Mover:
// field 'speed': message".
std::string describe(const Where& where, std::string_view message) {
    std::string text = where.file;
    if (!where.object.empty()) text += ": " + where.object;
    if (!where.component.empty()) text += ": component " + where.component;
    if (!where.field.empty()) text += ": field '" + where.field + "'";
    text += ": ";
    text += message;
    return text;
}

// Callers rely on this not returning: the code after a failed check assumes that the check held.
void fail(const Where& where, std::string_view message) { throw ContentError(describe(where, message)); }

namespace {

using json = nlohmann::json;

// Passes null through, so steps can be chained without a test between them.
const json* step(const json* at, const std::string& token) {
    if (!at) return nullptr;
    if (at->is_object()) {
        auto it = at->find(token);
        return it == at->end() ? nullptr : &*it;
    }
    if (at->is_array()) {
        // Nine digits at most keep the index below 1e9, so the sum cannot overflow; "12" gives 1,
        // then 1 * 10 + 2 = 12.
        if (token.empty() || token.size() > 9 || token.find_first_not_of("0123456789") != token.npos) return nullptr;
        std::size_t index = 0;
        for (char c : token) index = index * 10 + static_cast<std::size_t>(c - '0');
        return index < at->size() ? &(*at)[index] : nullptr;
    }
    return nullptr;
}

std::string textAt(const json* at, const char* key, std::string fallback) {
    if (at && at->is_object())
        if (auto it = at->find(key); it != at->end() && it->is_string()) return it->get<std::string>();
    return fallback;
}

void appendName(std::string& path, const std::string& name) {
    if (!path.empty() && !path.ends_with(": ")) path += '/';
    path += name;
}

}  // namespace

// The path objects, 0, children, 1, components, 2, speed gives an object like
// "Player/GroundCheck", the component's type, and the field "speed". If the path leaves the
// document, `at` becomes null and names fall back to "#" and the index, so a place is still
// reported.
Where whereInScene(std::string file, const json& root, const std::vector<std::string>& path) {
    Where where{std::move(file), {}, {}, {}};
    const json* at = &root;
    std::size_t i = 0;
    auto next = [&] { return i < path.size() ? path[i++] : std::string(); };
    // Stops at the component, because a key such as "children" below it is a field name.
    while (i < path.size() && where.component.empty()) {
        std::string key = next();
        if (key == "templates" && at == &root && i < path.size()) {
            std::string name = next();
            at = step(step(at, key), name);
            where.object = "template '" + name + "': " + textAt(at, "name", name);
        } else if ((key == "objects" || key == "children") && i < path.size()) {
            std::string index = next();
            at = step(step(at, key), index);
            appendName(where.object, textAt(at, "name", textAt(at, "template", "#" + index)));
        } else if (key == "components" && i < path.size()) {
            std::string index = next();
            at = step(step(at, key), index);
            where.component = textAt(at, "type", "#" + index);
        } else {
            // next() has already moved past this key; stepping back leaves it for the field loop.
            --i;
            break;
        }
    }
    // What is left names a field inside the component or object: "sounds[2].clip".
    for (; i < path.size(); ++i) {
        // The parts sounds, 2, clip become "sounds", "sounds[2]", "sounds[2].clip".
        bool index = !path[i].empty() && path[i].find_first_not_of("0123456789") == std::string::npos;
        if (index) where.field += "[" + path[i] + "]";
        else where.field += (where.field.empty() ? "" : ".") + path[i];
    }
    return where;
}

const char* kindName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "a number";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "binary data";
    }
}

}  // namespace zh::content
