/*
 * Keeps a rigid body's settings and hands them to the physics world, which builds the Box2D body
 * later. Setters store the value and then report the change if the object has been added, so they
 * also work before that. Velocity and force go straight to the Box2D body once it exists; until
 * then they wait in pending fields.
 */
#include "platform/physics/rigid_body.h"

#include "platform/content/fields.h"
#include "platform/engine/engine.h"
#include "platform/physics/world_impl.h"

namespace zh {

namespace {
struct TypeName {
    BodyType type;
    const char* name;
};
// Read in both directions: name to type in type(), type to name in setType().
constexpr TypeName typeNames[] = {
    {BodyType::dynamicBody, "dynamic"},
    {BodyType::kinematicBody, "kinematic"},
    {BodyType::staticBody, "static"},
};
}  // namespace

// The match is exact and case-sensitive: "static" is known, "Static" is not.
bool bodyTypeKnown(const std::string& name) {
    for (const TypeName& row : typeNames)
        if (name == row.name) return true;
    return false;
}

RigidBody::~RigidBody() {
    // world_ stays null until onAdded, so a body that was never added has nothing to leave.
    if (world_) world_->remove(*this);
}

void RigidBody::describe(Fields& f) {
    f.field("bodyType", bodyType_)
        .field("mass", mass_, {0, 1e6})
        .field("gravityScale", gravityScale_, {-100, 100})
        .field("linearDamping", linearDamping_, {0, 1e4})
        .field("angularDamping", angularDamping_, {0, 1e4})
        .field("fixedRotation", fixedRotation_);
}

void RigidBody::onAdded() {
    world_ = &engine().physics();
    world_->add(*this);
}

void RigidBody::onActiveChanged(bool active) {
    if (world_) world_->activeChanged(*this, active);
}

BodyType RigidBody::type() const {
    for (const TypeName& row : typeNames)
        if (bodyType_ == row.name) return row.type;
    return BodyType::dynamicBody;
}

void RigidBody::setType(BodyType type) {
    // The type is stored as its name, the same string that describe() exposes, so there is no
    // second copy to keep in step.
    for (const TypeName& row : typeNames)
        if (row.type == type) bodyType_ = row.name;
    if (world_) world_->changed(*this);
}

Vec2 RigidBody::velocity() const {
    if (link_.body) return fromB2(link_.body->GetLinearVelocity());
    // Before the build a static body reports zero, but the pending value is kept and shows again
    // if the type changes first.
    return type() == BodyType::staticBody ? Vec2{} : pendingVelocity_;
}

void RigidBody::setVelocity(Vec2 v) {
    // A division by zero in a behaviour must not put NaN into the solver, where it would spread
    // to every body touching this one.
    if (!finite(v)) return;
    if (link_.body) link_.body->SetLinearVelocity(toB2(v));
    else pendingVelocity_ = v;
}

void RigidBody::addForce(Vec2 force) {
    if (!finite(force)) return;
    // The flag wakes a sleeping body, which would otherwise ignore the force. Before the build
    // forces add up, so two calls with (1, 0) leave (2, 0), whereas a pending velocity is
    // replaced.
    if (link_.body) link_.body->ApplyForceToCenter(toB2(force), true);
    else pendingForce_ = pendingForce_ + force;
}

void RigidBody::setMass(float kilograms) {
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negatives.
    if (!(kilograms > 0) || !std::isfinite(kilograms)) return;
    mass_ = kilograms;
    if (world_) world_->changed(*this);
}

void RigidBody::setGravityScale(float scale) {
    if (!std::isfinite(scale)) return;
    gravityScale_ = scale;
    if (world_) world_->changed(*this);
}

void RigidBody::setLinearDamping(float perSecond) {
    // Unlike mass, zero is accepted here and means no damping.
    if (!(perSecond >= 0) || !std::isfinite(perSecond)) return;
    linearDamping_ = perSecond;
    if (world_) world_->changed(*this);
}

void RigidBody::setAngularDamping(float perSecond) {
    if (!(perSecond >= 0) || !std::isfinite(perSecond)) return;
    angularDamping_ = perSecond;
    if (world_) world_->changed(*this);
}

void RigidBody::setFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (world_) world_->changed(*this);
}

bool RigidBody::simulated() const { return link_.body && link_.body->IsEnabled(); }

}  // namespace zh
