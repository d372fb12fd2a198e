#pragma once
// The physics world: Box2D bodies for the scene's rigid bodies and colliders, global gravity,
// the fixed step with its transform sync and contact dispatch, and overlap queries by layer.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace zh {

class Collider;
class Engine;
class GameObject;
class RigidBody;
struct PhysicsWorldImpl;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;            // world units per second², default (0, -9.81)
    void setGravity(Vec2 gravity);   // acts from the next step on every dynamic body

    // Engine side, once per fixed step: carries transforms moved by code into the world, steps
    // it, writes the bodies back into their transforms, then calls onTriggerEnter,
    // onCollisionEnter and onCollisionExit on the behaviours of both objects of each contact.
    void step(float seconds);
    // The Box2D step alone, without the transform sync and contact dispatch around it: what the
    // benchmarks weigh the engine's own frame against.
    void stepWorldOnly(float seconds);
    // Carries moves made by code into the world now instead of at the next step (queries see the
    // world as the last step left it, plus colliders added or shown since).
    void syncTransforms();

    // Whether any collider on a layer in `layers` overlaps the circle (exact shape test).
    bool overlapCircle(Vec2 centre, float radius, LayerMask layers);
    // Whether any collider on a layer in `layers` overlaps the axis-aligned box spanned by two
    // opposite corners, given in any order (exact shape test).
    bool overlapArea(Vec2 cornerA, Vec2 cornerB, LayerMask layers);
    // The same queries, filling `hits` (cleared first; reuse it to avoid allocating) with the
    // distinct objects hit. The pointers stay good until the end of the frame.
    std::size_t overlapCircleAll(Vec2 centre, float radius, LayerMask layers, std::vector<GameObject*>& hits);
    std::size_t overlapAreaAll(Vec2 cornerA, Vec2 cornerB, LayerMask layers, std::vector<GameObject*>& hits);
    // overlapCircle and overlapArea at once, from one walk of the broad phase: what each of the
    // two would answer alone (a probe per frame and body pays one walk instead of two).
    struct CircleAndArea {
        bool circle = false, area = false;
    };
    CircleAndArea overlapCircleAndArea(Vec2 centre, float radius, LayerMask circleLayers, Vec2 cornerA, Vec2 cornerB,
                                       LayerMask areaLayers);
    // Whether the queries count trigger colliders (default true, so a probe finds coins too).
    bool queriesHitTriggers() const;
    void setQueriesHitTriggers(bool hit);

    std::size_t bodyCount() const;  // Box2D bodies, counting the static ones of bare colliders

    // Component side: rigid bodies and colliders enter when added to an object and leave when
    // destroyed; the world builds their Box2D parts lazily, before the next step or query.
    void add(RigidBody& body);
    void remove(RigidBody& body);
    void add(Collider& collider);
    void remove(Collider& collider);
    void activeChanged(RigidBody& body, bool active);
    void activeChanged(Collider& collider, bool active);
    void changed(RigidBody& body);      // a setting of the body changed
    void changed(Collider& collider);   // a setting of the collider changed

private:
    std::unique_ptr<PhysicsWorldImpl> impl_;
};

}  // namespace zh
