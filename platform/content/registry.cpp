/*
 * Keeps component types by name, along with families that group several of them, and makes
 * components on demand. Registering a type also runs its factory once, so its handler table is
 * complete before the first lookup. A family refers to its members by name only, so they must be
 * registered before it.
 */
#include "platform/content/registry.h"

#include <algorithm>
#include <stdexcept>

namespace zh {

namespace {
// Collects the handlers a type declares; its fields are of no interest here.
class HandlerCollector final : public Fields {
public:
    explicit HandlerCollector(std::map<std::string, HandlerCall, std::less<>>& out) : out_(out) {}

protected:
    Fields& visit(std::string_view, FieldTarget, Range) override { return *this; }
    Fields& addHandler(std::string_view name, HandlerCall call) override {
        // emplace keeps the first handler if a type declares the same name twice.
        out_.emplace(std::string(name), std::move(call));
        return *this;
    }

private:
    std::map<std::string, HandlerCall, std::less<>>& out_;
};
}  // namespace

void Registry::addType(std::string name, Factory factory) {
    if (types_.count(name)) throw std::logic_error("component type registered twice: " + name);
    Type type{name, std::move(factory), {}};
    // Handlers are a property of the type: one throwaway instance declares them.
    auto sample = type.create();
    // The collector writes straight into `type.handlers`, so describe() has to finish before
    // `type` is moved into the map.
    HandlerCollector collector(type.handlers);
    sample->describe(collector);
    types_.emplace(std::move(name), std::move(type));
}

void Registry::addFamily(std::string family, std::vector<std::string> members) {
    if (types_.count(family) || families_.count(family)) throw std::logic_error("family name already taken: " + family);
    // A family needs a first member, because the scene builder creates that one to stand for the
    // whole.
    if (members.empty()) throw std::logic_error("family without members: " + family);
    for (const std::string& member : members)
        if (!types_.count(member)) throw std::logic_error("family " + family + " names an unknown type: " + member);
    families_.emplace(std::move(family), std::move(members));
}

const std::vector<std::string>* Registry::family(std::string_view name) const {
    auto it = families_.find(name);
    return it == families_.end() ? nullptr : &it->second;
}

bool Registry::isOrBelongsTo(std::string_view type, std::string_view name) const {
    if (type == name) return true;
    // The test runs one way: a member matches its family's name, but the family's name does not
    // match a member.
    const std::vector<std::string>* members = family(name);
    return members && std::find(members->begin(), members->end(), type) != members->end();
}

const Registry::Type* Registry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

std::vector<std::string> Registry::names() const {
    std::vector<std::string> result;
    for (const auto& [name, type] : types_) result.push_back(name);
    return result;
}

std::unique_ptr<Component> Registry::create(std::string_view name) const {
    const Type* type = find(name);
    if (!type) return nullptr;
    auto component = type->create();
    // The component carries the registered name, so one C++ class registered under several names
    // can still be told apart.
    component->setTypeName(type->name);
    return component;
}

const HandlerCall* Registry::handler(std::string_view typeName, std::string_view name) const {
    const Type* type = find(typeName);
    if (!type) return nullptr;
    auto it = type->handlers.find(name);
    return it == type->handlers.end() ? nullptr : &it->second;
}

}  // namespace zh
