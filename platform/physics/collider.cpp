/*
 * Stores collider settings and passes every setter change on to the physics world, which owns the
 * Box2D work; before onAdded() a setter only stores its value.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/content/fields.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"

namespace zh {

Collider::~Collider() {
    // Null if never added or if the world went first; otherwise remove() destroys the fixture,
    // whose user data points here.
    if (world_) world_->remove(*this);
}

void Collider::onAdded() {
    world_ = &engine().physics();
    world_->add(*this);
}

void Collider::onActiveChanged(bool active) {
    if (world_) world_->activeChanged(*this, active);
}

void Collider::describeCommon(Fields& f) {
    f.field("offset", offset_).field("isTrigger", isTrigger_).field("friction", friction_, {0, 100});
}

void Collider::refresh() {
    if (world_) world_->changed(*this);
}

void Collider::setTrigger(bool trigger) {
    isTrigger_ = trigger;
    refresh();
}

void Collider::setFriction(float friction) {
    // A negative, NaN or infinite value leaves the old friction in place.
    if (!(friction >= 0) || !std::isfinite(friction)) return;
    friction_ = friction;
    refresh();
}

void Collider::setOffset(Vec2 offset) {
    if (!std::isfinite(offset.x) || !std::isfinite(offset.y)) return;
    offset_ = offset;
    refresh();
}

void BoxCollider::describe(Fields& f) {
    f.field("size", size_);
    describeCommon(f);
}

void BoxCollider::setSize(Vec2 size) {
    // Unchecked here: desiredShape() takes magnitudes, so -2 acts as 2, and yields no shape for
    // NaN.
    size_ = size;
    refresh();
}

void CircleCollider::describe(Fields& f) {
    f.field("radius", radius_, {0, 1e4});
    describeCommon(f);
}

void CircleCollider::setRadius(float radius) {
    // Scaled later by the larger axis: 0.5 at scale (2, -3) gives 1.5.
    radius_ = radius;
    refresh();
}

}  // namespace zh
