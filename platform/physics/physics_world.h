#pragma once
// Placeholder until the physics layer lands: holds gravity, steps nothing.
#include "platform/core/math.h"

namespace zh {
class Engine;
class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine&) {}
    void step(float /*seconds*/) {}
    Vec2 gravity() const { return gravity_; }
    void setGravity(Vec2 g) { gravity_ = g; }

private:
    Vec2 gravity_{0, -9.81f};
};
}  // namespace zh
