#pragma once
// The central factory of component types by the names scene files use. A family registers each
// member's name with its row of constants: registry.add<PingPongMover>("PlattformMover3", row).
// A family whose members share their fields and handlers may also be named as a whole
// (registry.addFamily("FinishController", members)): a shared template can then hold the common
// fields under the family's name, and each object made from it names its member.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh {

class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Type {
        std::string name;
        Factory create;
        std::map<std::string, HandlerCall, std::less<>> handlers;
    };

    // Registers T under `name`; extra arguments are passed to every new T (a family's row).
    template <class T, class... Row>
    void add(std::string name, Row... row) {
        Factory factory = [row...]() -> std::unique_ptr<Component> {
            auto component = std::make_unique<T>(row...);
            if constexpr (std::is_base_of_v<Behaviour, T>) setBehaviourHooks(*component, behaviourHooks<T>());
            return component;
        };
        addType(std::move(name), std::move(factory));
    }

    // Names a family of registered types that declare the same fields and handlers; the first
    // member stands for the family where its fields are checked. Throws on a name already taken.
    void addFamily(std::string family, std::vector<std::string> members);

    const Type* find(std::string_view name) const;
    // The members of a family, nullptr if `name` is no family.
    const std::vector<std::string>* family(std::string_view name) const;
    // True if `type` is `name` itself or a member of the family `name`.
    bool isOrBelongsTo(std::string_view type, std::string_view name) const;
    std::vector<std::string> names() const;  // sorted
    // Creates a component of a registered type, with its type name noted; nullptr if unknown.
    std::unique_ptr<Component> create(std::string_view name) const;
    // A handler of a registered type by name; nullptr if either is unknown.
    const HandlerCall* handler(std::string_view type, std::string_view name) const;

private:
    void addType(std::string name, Factory factory);
    std::map<std::string, Type, std::less<>> types_;
    std::map<std::string, std::vector<std::string>, std::less<>> families_;
};

}  // namespace zh
