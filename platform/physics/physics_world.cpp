/*
 * Puts a front without Box2D types on the physics implementation: the members here forward to the
 * PhysicsWorldImpl that the object owns. A step has a fixed order: waiting bodies and colliders
 * are built, transforms moved by code are carried in, the solver runs, poses are written back, and
 * contacts are delivered last. Behaviours called for a contact therefore find transforms that
 * already match the world.
 */
#include "platform/physics/physics_world.h"

#include "platform/physics/world_impl.h"

namespace zh {

namespace {
// Box2D's usual solver effort; the results depend on them, so they are fixed.
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine) : impl_(std::make_unique<PhysicsWorldImpl>(engine)) {}

// Defined here because the header only declares PhysicsWorldImpl, and unique_ptr needs the
// complete type to delete it.
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::setGravity(Vec2 gravity) {
    if (!finite(gravity)) return;
    // gravity() reads this copy, so it and the Box2D world must change together.
    impl_->gravity = gravity;
    impl_->world.SetGravity(toB2(gravity));
}

void PhysicsWorld::step(float seconds) {
    // The negated comparison also catches NaN; a zero step skips building, syncing and contact
    // delivery too.
    if (!(seconds > 0) || !std::isfinite(seconds)) return;
    impl_->flushPending();
    impl_->syncIn();
    impl_->world.Step(seconds, velocityIterations, positionIterations);
    impl_->writeBack();
    impl_->contacts.deliver();
}

void PhysicsWorld::stepWorldOnly(float seconds) {
    // Without the listener, contacts of this step are not recorded, so a later step() does not
    // deliver them.
    impl_->world.SetContactListener(nullptr);
    impl_->world.Step(seconds, velocityIterations, positionIterations);
    impl_->world.SetContactListener(&impl_->contacts);
}

void PhysicsWorld::syncTransforms() {
    // Building goes first because syncIn passes over rigid bodies that have no Box2D body yet.
    impl_->flushPending();
    impl_->syncIn();
}

bool PhysicsWorld::queriesHitTriggers() const { return impl_->hitTriggers; }
void PhysicsWorld::setQueriesHitTriggers(bool hit) { impl_->hitTriggers = hit; }
std::size_t PhysicsWorld::bodyCount() const { return static_cast<std::size_t>(impl_->world.GetBodyCount()); }

void PhysicsWorld::add(RigidBody& body) { impl_->add(body); }
void PhysicsWorld::remove(RigidBody& body) { impl_->remove(body); }
void PhysicsWorld::add(Collider& collider) { impl_->add(collider); }
void PhysicsWorld::remove(Collider& collider) { impl_->remove(collider); }
void PhysicsWorld::activeChanged(RigidBody& body, bool active) { impl_->activeChanged(body, active); }
void PhysicsWorld::activeChanged(Collider& collider, bool active) { impl_->activeChanged(collider, active); }
void PhysicsWorld::changed(RigidBody& body) { impl_->applySettings(body); }
void PhysicsWorld::changed(Collider& collider) { impl_->refreshShape(collider); }

}  // namespace zh
