#pragma once
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/engine/engine.h"

namespace zh::test {

// An engine with one scene to build objects in, without the scene manager.
struct RenderFixture {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "Test"};
};

// Collects the names a component's describe() declares.
struct FieldNames : Fields {
    std::vector<std::string> names;
    Fields& visit(std::string_view name, FieldTarget, Range) override {
        names.emplace_back(name);
        return *this;
    }
};

}  // namespace zh::test
