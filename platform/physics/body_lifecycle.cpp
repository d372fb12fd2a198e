// Creating, attaching and removing the Box2D parts of rigid bodies and colliders.
#include <fmt/format.h>

#include <algorithm>

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

namespace zh {

namespace {
b2BodyType b2Type(BodyType type) {
    switch (type) {
        case BodyType::kinematicBody: return b2_kinematicBody;
        case BodyType::staticBody: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}
// A body definition where the object stands (the origin if its transform holds nonsense).
b2BodyDef bodyDefAt(const GameObject& object, b2BodyType type) {
    b2BodyDef def;
    def.type = type;
    Vec3 p = object.transform().position();
    float angle = object.transform().rotation() * degreesToRadians;
    if (finite(p.xy()) && std::isfinite(angle)) {
        def.position = toB2(p.xy());
        def.angle = angle;
    }
    def.enabled = object.activeInHierarchy();
    return def;
}
}  // namespace

PhysicsWorldImpl::PhysicsWorldImpl(Engine& e) : engine(e), world(b2Vec2(0, -9.81f)) {
    world.SetContactListener(&contacts);
    // Movers and teleports move bodies by code; a sleeping body would let them pass through it.
    world.SetAllowSleeping(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
    // Components that outlive the world (they should not) must not reach into it.
    for (RigidBody* body : bodies) {
        body->world_ = nullptr;
        body->link_ = {};
    }
    for (Collider* collider : colliders) {
        collider->world_ = nullptr;
        collider->attached_ = nullptr;
        collider->own_ = {};
        collider->fixture_ = nullptr;
    }
    world.SetContactListener(nullptr);
}

template <class T>
void PhysicsWorldImpl::removeAt(std::vector<T*>& list, std::vector<Polled>& polls, T& item) {
    // Swap with the last so removal stays O(1); the moved item learns its new place.
    std::size_t i = item.index_;
    if (i >= list.size() || list[i] != &item) return;
    list[i] = list.back();
    polls[i] = polls.back();
    list[i]->index_ = i;
    list.pop_back();
    polls.pop_back();
}

b2Body* PhysicsWorldImpl::bodyOf(const Collider& c) { return c.attached_ ? c.attached_->link_.body : c.own_.body; }

GameObject& PhysicsWorldImpl::bodyObject(const Collider& c) {
    return c.attached_ ? c.attached_->gameObject() : c.gameObject();
}

void PhysicsWorldImpl::add(RigidBody& body) {
    body.index_ = bodies.size();
    bodies.push_back(&body);
    bodyPolls.push_back({&body.transform(), body.syncedStamp_});
    unbuiltBodies.push_back(&body);
}

void PhysicsWorldImpl::add(Collider& collider) {
    collider.index_ = colliders.size();
    colliders.push_back(&collider);
    colliderPolls.push_back({&collider.transform(), collider.syncedStamp_});
    unresolvedColliders.push_back(&collider);
}

void PhysicsWorldImpl::remove(RigidBody& body) {
    std::erase(unbuiltBodies, &body);
    removeAt(bodies, bodyPolls, body);
    if (body.link_.body) {
        // Its colliders go back to waiting: a parent's body or their own static one takes them.
        for (Collider* c : colliders)
            if (c->attached_ == &body) {
                if (c->fixture_) body.link_.body->DestroyFixture(c->fixture_);
                c->fixture_ = nullptr;
                c->built_ = {};
                c->attached_ = nullptr;
                c->resolved_ = false;
                unresolvedColliders.push_back(c);
            }
        world.DestroyBody(body.link_.body);
    }
    body.link_ = {};
    body.world_ = nullptr;
}

void PhysicsWorldImpl::remove(Collider& collider) {
    std::erase(unresolvedColliders, &collider);
    removeAt(colliders, colliderPolls, collider);
    detach(collider);
    collider.world_ = nullptr;
}

void PhysicsWorldImpl::flushPending() {
    if (unbuiltBodies.empty() && unresolvedColliders.empty()) return;
    // Bodies first, so that every waiting collider finds the body it belongs to.
    std::vector<RigidBody*> toBuild;
    toBuild.swap(unbuiltBodies);
    for (RigidBody* body : toBuild) buildBody(*body);
    std::vector<Collider*> toResolve;
    toResolve.swap(unresolvedColliders);
    for (Collider* collider : toResolve) resolve(*collider);
}

void PhysicsWorldImpl::buildBody(RigidBody& rb) {
    if (rb.link_.body) return;
    if (!bodyTypeKnown(rb.bodyType_))
        log().error(fmt::format("RigidBody on '{}': unknown bodyType '{}' (dynamic, kinematic or static); using dynamic",
                                rb.gameObject().path(), rb.bodyType_));
    b2BodyDef def = bodyDefAt(rb.gameObject(), b2Type(rb.type()));
    if (def.type != b2_staticBody && finite(rb.pendingVelocity_)) def.linearVelocity = toB2(rb.pendingVelocity_);
    rb.link_.body = world.CreateBody(&def);
    applySettings(rb);
    recordPose(rb.link_, rb.transform());
    if (finite(rb.pendingForce_) && !(rb.pendingForce_ == Vec2{})) rb.link_.body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
    rb.pendingVelocity_ = {};
    rb.pendingForce_ = {};
    markSubtreeUnresolved(rb.gameObject());
}

void PhysicsWorldImpl::applySettings(RigidBody& rb) {
    b2Body* b = rb.link_.body;
    if (!b) return;
    b->SetType(b2Type(rb.type()));
    b->SetGravityScale(std::isfinite(rb.gravityScale_) ? rb.gravityScale_ : 1.0f);
    b->SetLinearDamping(std::isfinite(rb.linearDamping_) ? std::max(rb.linearDamping_, 0.0f) : 0.0f);
    b->SetAngularDamping(std::isfinite(rb.angularDamping_) ? std::max(rb.angularDamping_, 0.0f) : 0.0f);
    b->SetFixedRotation(rb.fixedRotation_);
    applyMass(rb);  // type and rotation changes reset Box2D's mass
}

RigidBody* PhysicsWorldImpl::nearestBody(GameObject& object) const {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().components())
            if (auto* rb = dynamic_cast<RigidBody*>(component.get()); rb && rb->link_.body) return rb;
    return nullptr;
}

void PhysicsWorldImpl::resolve(Collider& c) {
    RigidBody* target = nearestBody(c.gameObject());
    if (c.resolved_ && target == c.attached_) return;
    detach(c);
    c.attached_ = target;
    if (!target) {
        // A collider without a rigid body is static where its object stands.
        b2BodyDef def = bodyDefAt(c.gameObject(), b2_staticBody);
        c.own_.body = world.CreateBody(&def);
        recordPose(c.own_, c.transform());
    }
    c.resolved_ = true;
    refreshShape(c);
}

void PhysicsWorldImpl::detach(Collider& c) {
    destroyFixture(c);
    if (c.own_.body) world.DestroyBody(c.own_.body);
    c.own_ = {};
    c.attached_ = nullptr;
    c.resolved_ = false;
}

void PhysicsWorldImpl::markSubtreeUnresolved(GameObject& root) {
    for (const auto& component : root.components())
        // resolve() keeps a collider whose nearest body is still the one it has.
        if (auto* c = dynamic_cast<Collider*>(component.get()); c && c->world_ && c->resolved_)
            unresolvedColliders.push_back(c);
    for (Transform* child : root.transform().children()) markSubtreeUnresolved(child->gameObject());
}

void PhysicsWorldImpl::activeChanged(RigidBody& rb, bool active) {
    if (!rb.link_.body) return;
    if (active) pullTransform(rb.link_, rb.transform());  // it may have been moved while hidden
    rb.link_.body->SetEnabled(active);
}

void PhysicsWorldImpl::activeChanged(Collider& c, bool active) {
    if (!c.resolved_) return;
    if (c.own_.body) {
        if (active) pullTransform(c.own_, c.transform());
        c.own_.body->SetEnabled(active);
    } else {
        refreshShape(c);  // a child collider of a body adds or drops its fixture
    }
}

}  // namespace zh
