#pragma once
// The inside of PhysicsWorld: the Box2D world and the lists of components that live in it.
// Only platform/physics includes this (it brings in Box2D).
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/contact_recorder.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace zh {

class Engine;
class GameObject;

struct PhysicsWorldImpl {
    explicit PhysicsWorldImpl(Engine& engine);
    ~PhysicsWorldImpl();

    // Lifecycle of the components' Box2D parts (body_lifecycle.cpp).
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void activeChanged(RigidBody& body, bool active);
    void activeChanged(Collider& collider, bool active);
    void applySettings(RigidBody& body);
    void flushPending();  // builds bodies added since and attaches waiting colliders

    // Fixtures (fixture_shape.cpp).
    void refreshShape(Collider& collider);
    void destroyFixture(Collider& collider);
    void applyMass(RigidBody& body);

    // Transforms (transform_sync.cpp).
    void syncIn();     // transforms moved by code -> bodies
    void writeBack();  // bodies moved by the world -> transforms

    Engine& engine;
    ContactRecorder contacts;  // before the world: it must outlive it
    b2World world;
    Vec2 gravity{0, -9.81f};
    bool hitTriggers = true;
    std::vector<RigidBody*> bodies;
    std::vector<Collider*> colliders;
    // Beside each list, at the same places: what the sync polls every step (the transform and its
    // stamp at the last sync, a copy of the component's syncedStamp_), so that a body or collider
    // nothing moved costs a look at its transform only, not at the component too.
    struct Polled {
        const Transform* transform;
        std::uint64_t synced;
    };
    std::vector<Polled> bodyPolls;
    std::vector<Polled> colliderPolls;
    std::vector<RigidBody*> unbuiltBodies;
    std::vector<Collider*> unresolvedColliders;

    // The Box2D body a collider's fixture sits on: its rigid body's or its own static one.
    static b2Body* bodyOf(const Collider& collider);
    static GameObject& bodyObject(const Collider& collider);

private:
    void buildBody(RigidBody& body);
    void resolve(Collider& collider);
    void detach(Collider& collider);
    RigidBody* nearestBody(GameObject& object) const;
    void markSubtreeUnresolved(GameObject& root);
    template <class T>
    static void removeAt(std::vector<T*>& list, std::vector<Polled>& polls, T& item);
};

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
inline bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool bodyTypeKnown(const std::string& name);  // "dynamic", "kinematic" or "static"

// The fixture a collider should have now on the body of `bodyObject` (kind none: no fixture).
FixtureShape desiredShape(const Collider& collider, FixtureShape::Kind kind, Vec2 size, float radius,
                          const GameObject& bodyObject);

// Keeps the link's record of where the transform and the body stand now.
void recordPose(BodyLink& link, const Transform& transform);
// Moves the body to the transform if code moved the transform since the last record.
bool pullTransform(BodyLink& link, const Transform& transform);

}  // namespace zh
