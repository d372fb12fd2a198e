#pragma once
// A small world built in code: an engine, one scene, helpers for boxes and circles, and a
// behaviour that writes down the contacts it hears about.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"

namespace zh::test {

// Writes "trigger other", "enter other" and "exit other" for each hook call.
struct ContactLog : Behaviour {
    std::vector<std::string> heard;
    void onTriggerEnter(GameObject& other) override { heard.push_back("trigger " + other.name()); }
    void onCollisionEnter(GameObject& other) override { heard.push_back("enter " + other.name()); }
    void onCollisionExit(GameObject& other) override { heard.push_back("exit " + other.name()); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsWorld& physics() { return engine.physics(); }

    // An object at `position` with a box collider of `size`, and a rigid body unless `body` is null.
    GameObject& box(const std::string& name, Vec2 position, Vec2 size, const BodyType* body = nullptr,
                    GameObject* parent = nullptr) {
        GameObject& object = scene.create(name, parent);
        object.transform().setPosition({position.x, position.y, 0});
        if (body) object.add<RigidBody>().setType(*body);
        object.add<BoxCollider>().setSize(size);
        return object;
    }
    GameObject& dynamicBox(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        return box(name, position, size, &dynamic);
    }
    GameObject& circle(const std::string& name, Vec2 position, float radius, const BodyType* body = nullptr) {
        GameObject& object = scene.create(name);
        object.transform().setPosition({position.x, position.y, 0});
        if (body) object.add<RigidBody>().setType(*body);
        object.add<CircleCollider>().setRadius(radius);
        return object;
    }
    ContactLog& listen(GameObject& object) {
        ContactLog& log = object.add<ContactLog>();
        scene.wake(object);
        return log;
    }
    void steps(int count) {
        for (int i = 0; i < count; ++i) physics().step(Time::fixedDeltaTime);
    }
    static Vec2 at(const GameObject& object) { return object.transform().position().xy(); }

    static constexpr BodyType dynamic = BodyType::dynamicBody;
    static constexpr BodyType kinematic = BodyType::kinematicBody;
    static constexpr BodyType fixed = BodyType::staticBody;
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "physics"};
};

}  // namespace zh::test
