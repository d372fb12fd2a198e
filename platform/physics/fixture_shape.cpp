// Collider shapes as fixtures on their bodies, and the body mass they add up to.
#include <algorithm>
#include <cmath>

#include "platform/physics/world_impl.h"

namespace zh {

namespace {
// Smaller shapes are left out: Box2D cannot give them area or mass.
constexpr float smallestExtent = 0.001f;

// The object's scale as seen from the world, sign included (a flip by x -1 stays visible).
Vec2 lossyScale(const Transform& transform) {
    Vec2 s{1, 1};
    for (const Transform* t = &transform; t; t = t->parent()) {
        s.x *= t->localScale().x;
        s.y *= t->localScale().y;
    }
    return s;
}

Vec2 rotate(Vec2 v, float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * v.x - sn * v.y, sn * v.x + cs * v.y};
}

// Centre and angle of the collider's frame in the frame of the body it sits on.
void placeOnBody(const Collider& c, const GameObject& bodyObject, Vec2 scale, FixtureShape& shape) {
    const Transform& self = c.transform();
    if (&c.gameObject() == &bodyObject) {
        shape.centre = {c.offset().x * scale.x, c.offset().y * scale.y};
        return;
    }
    const Transform& body = bodyObject.transform();
    Vec2 world = self.localToWorld().apply(c.offset());
    float bodyAngle = body.rotation() * degreesToRadians;
    shape.centre = rotate(world - body.position().xy(), -bodyAngle);
    shape.angle = self.rotation() * degreesToRadians - bodyAngle;
}
}  // namespace

FixtureShape desiredShape(const Collider& c, FixtureShape::Kind kind, Vec2 size, float radius,
                          const GameObject& bodyObject) {
    // A hidden child collider leaves its parent's body; a hidden body is disabled as a whole.
    if (&c.gameObject() != &bodyObject && !c.gameObject().activeInHierarchy()) return {};
    Vec2 scale = lossyScale(c.transform());
    FixtureShape shape;
    shape.kind = kind;
    shape.sensor = c.isTrigger();
    shape.friction = std::isfinite(c.friction()) ? std::max(c.friction(), 0.0f) : 0.0f;
    placeOnBody(c, bodyObject, scale, shape);
    if (kind == FixtureShape::Kind::box) {
        shape.halfSize = {std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2};
        if (!(shape.halfSize.x >= smallestExtent && shape.halfSize.y >= smallestExtent) || !finite(shape.halfSize))
            return {};
    } else {
        shape.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
        if (!(shape.radius >= smallestExtent) || !std::isfinite(shape.radius)) return {};
    }
    if (!finite(shape.centre) || !std::isfinite(shape.angle)) return {};
    return shape;
}

namespace {
b2Fixture* createFixture(b2Body& body, const FixtureShape& s, Collider& owner) {
    b2FixtureDef def;
    def.friction = s.friction;
    def.isSensor = s.sensor;
    def.density = s.sensor ? 0.0f : 1.0f;  // triggers do not weigh; the body's mass is set anyway
    def.userData.pointer = reinterpret_cast<uintptr_t>(&owner);
    b2PolygonShape box;
    b2CircleShape circle;
    if (s.kind == FixtureShape::Kind::box) {
        box.SetAsBox(s.halfSize.x, s.halfSize.y, toB2(s.centre), s.angle);
        def.shape = &box;
    } else {
        circle.m_radius = s.radius;
        circle.m_p = toB2(s.centre);
        def.shape = &circle;
    }
    return body.CreateFixture(&def);
}

// Changes the fixture's geometry and friction where it is, so that its contacts carry on: a
// rebuilt fixture would end them and begin them again, and a platform's rider would be let go.
void reshape(b2Fixture& fixture, const FixtureShape& s) {
    if (s.kind == FixtureShape::Kind::box) {
        static_cast<b2PolygonShape*>(fixture.GetShape())->SetAsBox(s.halfSize.x, s.halfSize.y, toB2(s.centre), s.angle);
    } else {
        auto* circle = static_cast<b2CircleShape*>(fixture.GetShape());
        circle->m_radius = s.radius;
        circle->m_p = toB2(s.centre);
    }
    fixture.SetFriction(s.friction);
    b2Body& body = *fixture.GetBody();
    for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next)
        if (edge->contact->GetFixtureA() == &fixture || edge->contact->GetFixtureB() == &fixture)
            edge->contact->ResetFriction();
    // Moving the body onto itself refreshes the fixture's box in the broad phase.
    body.SetTransform(body.GetPosition(), body.GetAngle());
}
}  // namespace

void PhysicsWorldImpl::refreshShape(Collider& c) {
    if (!c.resolved_ || !bodyOf(c)) return;
    FixtureShape want = desiredShape(c, c.kind(), c.boxSize(), c.circleRadius(), bodyObject(c));
    if (want == c.built_) return;
    // A trigger that becomes solid (or back) is rebuilt, so its contacts end as what they began as.
    if (c.fixture_ && want.kind == c.built_.kind && want.sensor == c.built_.sensor) {
        reshape(*c.fixture_, want);
        c.built_ = want;
        if (c.attached_) applyMass(*c.attached_);
        return;
    }
    destroyFixture(c);
    if (want.kind == FixtureShape::Kind::none) return;
    c.fixture_ = createFixture(*bodyOf(c), want, c);
    c.built_ = want;
    if (c.attached_) applyMass(*c.attached_);
}

void PhysicsWorldImpl::destroyFixture(Collider& c) {
    if (!c.fixture_) return;
    bodyOf(c)->DestroyFixture(c.fixture_);
    c.fixture_ = nullptr;
    c.built_ = {};
    if (c.attached_) applyMass(*c.attached_);
}

void PhysicsWorldImpl::applyMass(RigidBody& rb) {
    b2Body* b = rb.link_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    float wanted = std::isfinite(rb.mass_) && rb.mass_ > 0 ? rb.mass_ : 1.0f;
    // Scale what the fixtures give, so the centre of mass and the shape of the inertia stay.
    if (data.mass > 0) data.I *= wanted / data.mass;
    data.mass = wanted;
    b->SetMassData(&data);
}

}  // namespace zh
