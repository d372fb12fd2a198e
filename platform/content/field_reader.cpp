/*
 * Fills a component's members from its JSON object by passing the component's own describe() a
 * Fields object that reads values. A declared name is looked up in the JSON: a value that is
 * present goes to the `read` overload for its target type, and an absent one leaves the member as
 * it was. Object references and handler bindings are queued in `pending` instead of being resolved
 * here. Names are recorded along the way, so the check for leftover keys has to come after
 * describe().
 */
#include "platform/content/field_reader.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/content/handler_binding.h"
#include "platform/content/json_values.h"
#include "platform/core/component.h"

namespace zh::content {

namespace {

using json = nlohmann::json;

class FieldReader final : public Fields {
public:
    FieldReader(const json& values, Where where, const LoadContext& context, Pending& pending, std::string prefix)
        : values_(values), where_(std::move(where)), context_(context), pending_(pending), prefix_(std::move(prefix)) {}

    // Any key no declaration asked for is a typo or a field of another type.
    void refuseUndeclared(std::string_view ignored) const {
        for (auto it = values_.begin(); it != values_.end(); ++it) {
            if (it.key() == ignored || std::find(seen_.begin(), seen_.end(), it.key()) != seen_.end()) continue;
            std::string known;
            for (const auto& name : declared_) known += (known.empty() ? "" : ", ") + name;
            fail(where_.atField(prefix_ + it.key()),
                 known.empty() ? "unknown field (this type has none)" : "unknown field (known: " + known + ")");
        }
    }

protected:
    Fields& visit(std::string_view name, FieldTarget target, Range range) override {
        // Recorded before the lookup, so the unknown-field message also lists declared fields that
        // the JSON leaves out; seen_ takes just the names that were found.
        declared_.emplace_back(name);
        auto it = values_.find(name);
        if (it == values_.end()) return *this;
        seen_.emplace_back(name);
        Where where = where_.atField(prefix_ + std::string(name));
        // `target` is this call's own copy, so read() gets a modifiable slot and may move from it.
        std::visit([&](auto& t) { read(*it, t, range, where); }, target);
        return *this;
    }

private:
    void read(const json& v, float* f, Range r, const Where& w) { *f = readFloat(v, r, w); }
    void read(const json& v, int* i, Range r, const Where& w) { *i = readInt(v, r, w); }
    void read(const json& v, bool* b, Range, const Where& w) { *b = readBool(v, w); }
    void read(const json& v, std::string* s, Range, const Where& w) { *s = readText(v, w); }
    void read(const json& v, Vec2* p, Range, const Where& w) { *p = readVec2(v, w); }
    void read(const json& v, Vec3* p, Range, const Where& w) { *p = readVec3(v, *p, w); }
    void read(const json& v, Color* c, Range, const Where& w) { *c = readColor(v, w); }
    void read(const json& v, LayerMask* m, Range, const Where& w) { *m = readLayerMask(v, context_.layers, w); }

    void read(const json& v, ObjectSlot& slot, Range, const Where& w) {
        // The slot's assign refers to the Ref member itself, so the member must stay at its
        // address until the reference is resolved.
        pending_.references.push_back({std::move(slot), readObjectPath(v, w), w});
    }

    void read(const json& v, ListSlot& list, Range, const Where& w) {
        if (!v.is_array()) fail(w, fmt::format("expected a list of records, found {}", kindName(v)));
        // Sized once, before any item is described: slots queued by an item point into the
        // vector's elements, and a later resize could move them. Elements that already existed
        // keep their values for keys their record omits.
        list.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            // For item 2 of `sounds` the prefix is "sounds[2].", so the item's key `clip` is
            // looked up plain but reported as sounds[2].clip.
            std::string itemPrefix = fmt::format("{}[{}].", w.field, i);
            if (!v[i].is_object()) fail(w.atField(fmt::format("{}[{}]", w.field, i)),
                                        fmt::format("expected a record (an object), found {}", kindName(v[i])));
            FieldReader item(v[i], where_, context_, pending_, itemPrefix);
            list.describeItem(i, item);
            item.refuseUndeclared({});
        }
    }

    template <class... Args>
    void read(const json& v, HandlerSlot<Args...> slot, Range, const Where& w) {
        if (!v.is_array()) fail(w, fmt::format("expected a list of handler bindings, found {}", kindName(v)));
        for (std::size_t i = 0; i < v.size(); ++i)
            pending_.bindings.push_back(
                readBinding(v[i], EventSlot(slot), context_.registry, w.atField(fmt::format("{}[{}]", w.field, i))));
    }

    const json& values_;
    Where where_;
    const LoadContext& context_;
    Pending& pending_;
    std::string prefix_;
    std::vector<std::string> seen_;
    std::vector<std::string> declared_;
};

}  // namespace

// A bad value throws midway, which leaves the fields read before it set and their entries in
// `pending`.
void readFields(Component& component, const json& values, const Where& where, const LoadContext& context,
                Pending& pending) {
    FieldReader reader(values, where, context, pending, {});
    component.describe(reader);
    reader.refuseUndeclared("type");
}

}  // namespace zh::content
