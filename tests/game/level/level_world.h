#pragma once
// A running engine with one empty active scene that a test fills with objects, stepped through the
// real frame loop.
#include <string>

#include "platform/engine/engine.h"

namespace zh::game::testing {

class LevelWorld {
public:
    LevelWorld() {
        engine.scenes().setBuildOrder({"Test"});
        engine.scenes().setBuilders([](const std::string&) {
            return [](Scene&, std::string&) { return true; };
        });
        engine.scenes().loadNow("Test");
    }
    Scene& scene() { return *engine.scenes().active(); }
    GameObject& object(std::string name, Vec3 position = {}, GameObject* parent = nullptr) {
        GameObject& o = scene().create(std::move(name), parent);
        o.transform().setPosition(position);
        return o;
    }
    GameObject& child(std::string name, Vec3 localPosition, GameObject& parent) {
        GameObject& o = scene().create(std::move(name), &parent);
        o.transform().setLocalPosition(localPosition);
        return o;
    }
    void frames(int count, float seconds = 0.02f) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }

    Engine engine{{.sound = false, .seed = 1}};
};

}  // namespace zh::game::testing
