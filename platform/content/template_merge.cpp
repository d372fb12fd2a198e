/*
 * Lays an object's overrides over a template's definition, in place. mergeInto() takes the
 * override keys one at a time and hands components and children to their own list merges;
 * mergeChildren() calls it back for a matched child, so the same rules hold further down. Entries
 * that match nothing go to the end of the list, which keeps the template's order.
 */
#include "platform/content/template_merge.h"

#include <string>

#include <nlohmann/json.hpp>

namespace zh::content {

namespace {

using json = nlohmann::json;

// Null for a non-object, a missing key or a non-string; otherwise it points into the object, which
// must not change while the result is in use.
const std::string* textOf(const json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
}

// A child without a name of its own is named after its template.
const std::string* childName(const json& child) {
    const std::string* name = textOf(child, "name");
    return name ? name : textOf(child, "template");
}

void replaceKeys(json& base, const json& overrides) {
    for (auto it = overrides.begin(); it != overrides.end(); ++it) base[it.key()] = *it;
}

void mergeInto(json& base, const json& overrides, bool nested, const FillsSlot& fills);

void mergeComponents(json& base, const json& overrides, const FillsSlot& fills) {
    for (std::size_t i = 0; i < overrides.size(); ++i) {
        const json& given = overrides[i];
        const std::string* type = textOf(given, "type");
        json* match = nullptr;
        if (type) {
            std::size_t wanted = 0;  // how many earlier overrides name the same type
            for (std::size_t j = 0; j < i; ++j)
                if (const std::string* t = textOf(overrides[j], "type"); t && *t == *type) ++wanted;
            // The && chain lowers wanted only at entries that fill the slot. For the second of two
            // given entries of one type wanted is 1: the first fitting entry takes it to 0 and is
            // passed over, the next one matches. With only one fitting entry nothing matches and
            // the given one is appended.
            for (json& existing : base)
                if (const std::string* t = textOf(existing, "type"); t && fills(*t, *type) && wanted-- == 0) {
                    match = &existing;
                    break;
                }
        }
        if (match && given.is_object()) replaceKeys(*match, given);
        else base.push_back(given);
    }
}

void mergeChildren(json& base, const json& overrides, const FillsSlot& fills) {
    for (const json& given : overrides) {
        const std::string* name = childName(given);
        // The search also covers children appended earlier in this loop, so a second given child
        // of the same name merges into the first; one with neither name nor template is appended.
        json* match = nullptr;
        for (json& existing : base)
            if (const std::string* n = childName(existing); name && n && *n == *name) {
                match = &existing;
                break;
            }
        if (match && match->is_object() && given.is_object()) mergeInto(*match, given, true, fills);
        else base.push_back(given);
    }
}

// A child's own "template" replaces its template child's; the top object's names its base.
void mergeInto(json& base, const json& overrides, bool nested, const FillsSlot& fills) {
    if (!base.is_object() || !overrides.is_object()) return;
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        auto existing = base.find(key);
        // Merging needs the same JSON type on both sides; a "components" object given over a list
        // replaces the list whole.
        bool both = existing != base.end() && existing->type() == it->type();
        if (key == "template" && !nested) continue;
        if (both && key == "transform" && it->is_object()) replaceKeys(*existing, *it);
        else if (both && key == "components" && it->is_array()) mergeComponents(*existing, *it, fills);
        else if (both && key == "children" && it->is_array()) mergeChildren(*existing, *it, fills);
        else base[key] = *it;
    }
}

}  // namespace

void mergeOverrides(json& base, const json& overrides, const FillsSlot& fills) {
    mergeInto(base, overrides, false, fills);
}

}  // namespace zh::content
