#pragma once
// A rigid body makes its object (with its colliders and those of its children that have no body
// of their own) part of the simulation: dynamic bodies fall and collide, kinematic bodies move only
// by their velocity or by code, static bodies stay where code puts them.
#include <cstddef>
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/physics_links.h"

namespace zh {

class PhysicsWorld;
struct PhysicsWorldImpl;

enum class BodyType { dynamicBody, kinematicBody, staticBody };

class RigidBody final : public Component {
public:
    static constexpr const char* componentTypeName = "RigidBody";
    ~RigidBody() override;

    // "bodyType" ("dynamic", "kinematic" or "static"), "mass", "gravityScale", "linearDamping",
    // "angularDamping", "fixedRotation".
    void describe(Fields& fields) override;
    void onAdded() override;
    void onActiveChanged(bool activeInHierarchy) override;

    BodyType type() const;             // dynamic when the scene named no known type
    void setType(BodyType type);
    Vec2 velocity() const;             // world units per second
    void setVelocity(Vec2 velocity);   // world units per second; ignored by static bodies
    // A continuous force through the centre of mass, in newtons (kg × world units / s²); it acts
    // during the next fixed step and is then used up, so call it every frame to keep pushing.
    void addForce(Vec2 force);
    float mass() const { return mass_; }  // kilograms
    void setMass(float kilograms);        // values that are not positive are ignored
    float gravityScale() const { return gravityScale_; }  // multiplies the world's gravity
    void setGravityScale(float scale);
    float linearDamping() const { return linearDamping_; }  // per second
    void setLinearDamping(float perSecond);
    float angularDamping() const { return angularDamping_; }  // per second
    void setAngularDamping(float perSecond);
    bool fixedRotation() const { return fixedRotation_; }  // the body never turns
    void setFixedRotation(bool fixed);
    bool simulated() const;  // has a body in the world that takes part (built and not hidden)

private:
    friend struct PhysicsWorldImpl;
    std::string bodyType_ = "dynamic";
    float mass_ = 1;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool fixedRotation_ = false;
    Vec2 pendingVelocity_;  // kept until the body is built
    Vec2 pendingForce_;     // kept until the body is built
    PhysicsWorld* world_ = nullptr;
    BodyLink link_;
    std::uint64_t syncedStamp_ = 0;  // its transform's change stamp at the last sync
    std::size_t index_ = 0;  // place in the world's list
};

}  // namespace zh
