#pragma once
// Colliders give an object a shape in the simulation. A collider belongs to the rigid body on its
// own object or on the nearest parent that has one; without any, it is static where its object is.
// Its shape follows the object's scale in magnitude (a flip by a negative scale keeps its size).
#include <cstddef>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_links.h"

namespace zh {

class PhysicsWorld;
class RigidBody;
struct PhysicsWorldImpl;

class Collider : public Component {
public:
    ~Collider() override;
    void onAdded() override;
    void onActiveChanged(bool activeInHierarchy) override;

    bool isTrigger() const { return isTrigger_; }  // reports trigger contacts instead of colliding
    void setTrigger(bool trigger);
    float friction() const { return friction_; }   // Coulomb coefficient, 0 = ice
    void setFriction(float friction);
    Vec2 offset() const { return offset_; }        // centre in the object's frame, world units
    void setOffset(Vec2 offset);
    RigidBody* attachedRigidBody() const { return attached_; }  // nullptr when static

protected:
    // "offset", "isTrigger", "friction".
    void describeCommon(Fields& fields);
    void refresh();  // a setting changed: rebuild the fixture if the shape differs now
    // The shape in the object's own frame, before scale: a box of `size` or a circle of `radius`.
    virtual FixtureShape::Kind kind() const = 0;
    virtual Vec2 boxSize() const { return {}; }       // world units
    virtual float circleRadius() const { return 0; }  // world units

private:
    friend struct PhysicsWorldImpl;
    Vec2 offset_;
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    PhysicsWorld* world_ = nullptr;
    RigidBody* attached_ = nullptr;  // cleared by the world when that body goes
    BodyLink own_;                   // the static body of a collider without a rigid body
    std::uint64_t syncedStamp_ = 0;  // its transform's change stamp at the last sync
    b2Fixture* fixture_ = nullptr;
    FixtureShape built_;
    bool resolved_ = false;  // knows which body it belongs to
    std::size_t index_ = 0;  // place in the world's list
};

class BoxCollider final : public Collider {
public:
    static constexpr const char* componentTypeName = "BoxCollider";
    // "size", "offset", "isTrigger", "friction".
    void describe(Fields& fields) override;
    Vec2 size() const { return size_; }  // world units before the object's scale
    void setSize(Vec2 size);

private:
    FixtureShape::Kind kind() const override { return FixtureShape::Kind::box; }
    Vec2 boxSize() const override { return size_; }
    Vec2 size_{1, 1};
};

class CircleCollider final : public Collider {
public:
    static constexpr const char* componentTypeName = "CircleCollider";
    // "radius", "offset", "isTrigger", "friction".
    void describe(Fields& fields) override;
    float radius() const { return radius_; }  // world units before the object's scale
    void setRadius(float radius);

private:
    FixtureShape::Kind kind() const override { return FixtureShape::Kind::circle; }
    float circleRadius() const override { return radius_; }
    float radius_ = 0.5f;
};

}  // namespace zh
