// Moving bodies where code put their transforms, and transforms where the world put their bodies.
#include "platform/physics/world_impl.h"

namespace zh {

void recordPose(BodyLink& link, const Transform& transform) {
    // What the transform reads back, not what was written: a parented transform rounds on the way
    // through its parent's inverse, and that rounding must not count as a move by code.
    link.writtenPosition = transform.position().xy();
    link.writtenRotation = transform.rotation();
    link.bodyPosition = fromB2(link.body->GetPosition());
    link.bodyAngle = link.body->GetAngle();
}

bool pullTransform(BodyLink& link, const Transform& transform) {
    Vec2 p = transform.position().xy();
    float r = transform.rotation();
    if (p == link.writtenPosition && r == link.writtenRotation) return false;
    // A transform set to nonsense keeps its body where it was rather than poisoning the world.
    if (!finite(p) || !std::isfinite(r)) return false;
    // SetTransform keeps the velocity, so a character carried by its parent keeps falling or running.
    link.body->SetTransform(toB2(p), r * degreesToRadians);
    recordPose(link, transform);
    return true;
}

namespace {
void pushTransform(BodyLink& link, Transform& transform) {
    Vec2 p = fromB2(link.body->GetPosition());
    float angle = link.body->GetAngle();
    if (p == link.bodyPosition && angle == link.bodyAngle) return;
    transform.setPosition({p.x, p.y, transform.position().z});
    if (angle != link.bodyAngle) {
        Vec3 euler = transform.localEulerAngles();
        transform.setRotation({euler.x, euler.y, angle / degreesToRadians});
    }
    recordPose(link, transform);
}
}  // namespace

// Only what may have moved since the last sync is looked at: a level's ground and walls, which
// nothing moves, cost a stamp comparison each step.
void PhysicsWorldImpl::syncIn() {
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Polled& polled = bodyPolls[i];
        std::uint64_t stamp = polled.transform->changeStamp();
        if (stamp == polled.synced) continue;
        RigidBody* rb = bodies[i];
        if (!rb->link_.body) continue;
        pullTransform(rb->link_, rb->transform());
        rb->syncedStamp_ = polled.synced = stamp;
    }
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Polled& polled = colliderPolls[i];
        std::uint64_t stamp = polled.transform->changeStamp();
        if (stamp == polled.synced) continue;
        Collider* c = colliders[i];
        if (c->own_.body) pullTransform(c->own_, c->transform());
        refreshShape(*c);  // scale or the place on its body may have changed
        if (c->resolved_) c->syncedStamp_ = polled.synced = stamp;
    }
}

void PhysicsWorldImpl::writeBack() {
    for (RigidBody* rb : bodies) {
        b2Body* b = rb->link_.body;
        if (b && b->IsEnabled() && b->GetType() != b2_staticBody) pushTransform(rb->link_, rb->transform());
    }
}

}  // namespace zh
