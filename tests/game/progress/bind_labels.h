#pragma once
// Gives every object field a behaviour declares its own new object with a text label, named after
// the field, the way a scene file binds them; a test then reads a label by the field's name.
#include <map>
#include <string>

#include "run_world.h"

namespace zh::game::testing {

class LabelBinder final : public Fields {
public:
    explicit LabelBinder(Scene& scene) : scene_(scene) {}
    std::map<std::string, Ref<GameObject>, std::less<>> labels;  // by field name

    std::string text(std::string_view field) const {
        auto it = labels.find(field);
        return it == labels.end() ? "<no field " + std::string(field) + ">" : RunWorld::text(it->second);
    }

protected:
    Fields& visit(std::string_view name, FieldTarget target, Range) override {
        if (auto* slot = std::get_if<ObjectSlot>(&target)) {
            GameObject& object = scene_.create(std::string(name));
            object.add<Text>();
            slot->assign(&object);
            labels.emplace(std::string(name), object.ref());
        }
        return *this;
    }

private:
    Scene& scene_;
};

}  // namespace zh::game::testing
