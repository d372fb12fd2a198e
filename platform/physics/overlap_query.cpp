// Circle and box overlap queries against layer masks: the broad phase finds candidates by their
// bounding boxes, then each candidate's real shape is tested, so a rotated box whose bounds reach
// the probe but whose body does not is no hit.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "platform/physics/world_impl.h"

namespace zh {

namespace {
// Whether a candidate counts for a probe: a collider on one of its layers (a trigger only when
// triggers count) whose shape overlaps the probe.
bool probeHits(const b2Shape& probe, LayerMask layers, bool hitTriggers, b2Fixture& fixture) {
    auto* collider = reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
    if (!collider || (fixture.IsSensor() && !hitTriggers)) return false;
    if (!layers.contains(collider->gameObject().layer())) return false;
    b2Transform identity;
    identity.SetIdentity();
    return b2TestOverlap(&probe, 0, fixture.GetShape(), 0, identity, fixture.GetBody()->GetTransform());
}

class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, LayerMask layers, bool hitTriggers, std::vector<GameObject*>* hits)
        : shape_(shape), layers_(layers), hitTriggers_(hitTriggers), hits_(hits) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (!probeHits(shape_, layers_, hitTriggers_, *fixture)) return true;
        found_ = true;
        if (!hits_) return false;  // the first hit answers a yes/no query
        GameObject& object = reinterpret_cast<Collider*>(fixture->GetUserData().pointer)->gameObject();
        if (std::find(hits_->begin(), hits_->end(), &object) == hits_->end()) hits_->push_back(&object);
        return true;
    }
    bool found() const { return found_; }

private:
    const b2Shape& shape_;
    LayerMask layers_;
    bool hitTriggers_;
    std::vector<GameObject*>* hits_;
    bool found_ = false;
};

// Several yes/no probes from one walk of the broad phase over their joint bounds. World's
// QueryAABB reports a proxy to a probe when the proxy's box in the tree overlaps the probe's
// bounds; each probe here is offered exactly those proxies (the same test on the same boxes)
// and judged by probeHits, so it answers as its own query would. The walk ends once every probe
// has found a hit.
class JointProbes {
public:
    struct Probe {
        const b2Shape* shape = nullptr;  // nullptr: answers no without a walk
        LayerMask layers;
        b2AABB bounds{};
        bool hit = false;
    };

    JointProbes(const b2BroadPhase& broadPhase, bool hitTriggers, std::span<Probe> probes)
        : broadPhase_(broadPhase), hitTriggers_(hitTriggers), probes_(probes) {}

    void run() {
        bool any = false;
        b2AABB joint{};
        for (Probe& p : probes_) {
            if (!p.shape || p.layers.bits == 0) continue;
            b2Transform identity;
            identity.SetIdentity();
            p.shape->ComputeAABB(&p.bounds, identity, 0);
            if (any) joint.Combine(p.bounds);
            else joint = p.bounds;
            any = true;
        }
        if (any) broadPhase_.Query(this, joint);
    }

    bool QueryCallback(std::int32_t proxyId) {
        const b2AABB& box = broadPhase_.GetFatAABB(proxyId);
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        bool open = false;
        for (Probe& p : probes_) {
            if (!p.shape || p.layers.bits == 0 || p.hit) continue;
            if (b2TestOverlap(box, p.bounds) && probeHits(*p.shape, p.layers, hitTriggers_, *proxy->fixture)) p.hit = true;
            open = open || !p.hit;
        }
        return open;
    }

private:
    const b2BroadPhase& broadPhase_;
    bool hitTriggers_;
    std::span<Probe> probes_;
};

bool runQuery(PhysicsWorldImpl& impl, const b2Shape& shape, LayerMask layers, std::vector<GameObject*>* hits) {
    impl.flushPending();
    if (hits) hits->clear();
    if (layers.bits == 0) return false;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    shape.ComputeAABB(&bounds, identity, 0);
    OverlapQuery query(shape, layers, impl.hitTriggers, hits);
    impl.world.QueryAABB(&query, bounds);
    return query.found();
}

bool circleShape(Vec2 centre, float radius, b2CircleShape& out) {
    if (!finite(centre) || !std::isfinite(radius)) return false;
    out.m_p = toB2(centre);
    out.m_radius = std::max(radius, 0.0f);  // a negative radius probes the point only
    return true;
}

bool areaShape(Vec2 a, Vec2 b, b2PolygonShape& out) {
    if (!finite(a) || !finite(b)) return false;
    Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    Vec2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    Vec2 centre{(low.x + high.x) / 2, (low.y + high.y) / 2};
    out.SetAsBox((high.x - low.x) / 2, (high.y - low.y) / 2, toB2(centre), 0);
    out.m_radius = 0;  // the area itself, without Box2D's collision skin
    return true;
}
}  // namespace

bool PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask layers) {
    b2CircleShape shape;
    return circleShape(centre, radius, shape) && runQuery(*impl_, shape, layers, nullptr);
}

bool PhysicsWorld::overlapArea(Vec2 cornerA, Vec2 cornerB, LayerMask layers) {
    b2PolygonShape shape;
    return areaShape(cornerA, cornerB, shape) && runQuery(*impl_, shape, layers, nullptr);
}

PhysicsWorld::CircleAndArea PhysicsWorld::overlapCircleAndArea(Vec2 centre, float radius, LayerMask circleLayers,
                                                               Vec2 cornerA, Vec2 cornerB, LayerMask areaLayers) {
    b2CircleShape circle;
    b2PolygonShape area;
    std::array<JointProbes::Probe, 2> probes;
    if (circleShape(centre, radius, circle)) probes[0] = {&circle, circleLayers};
    if (areaShape(cornerA, cornerB, area)) probes[1] = {&area, areaLayers};
    impl_->flushPending();
    JointProbes(impl_->world.GetContactManager().m_broadPhase, impl_->hitTriggers, probes).run();
    return {probes[0].hit, probes[1].hit};
}

std::size_t PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, LayerMask layers,
                                           std::vector<GameObject*>& hits) {
    hits.clear();
    b2CircleShape shape;
    if (circleShape(centre, radius, shape)) runQuery(*impl_, shape, layers, &hits);
    return hits.size();
}

std::size_t PhysicsWorld::overlapAreaAll(Vec2 cornerA, Vec2 cornerB, LayerMask layers,
                                         std::vector<GameObject*>& hits) {
    hits.clear();
    b2PolygonShape shape;
    if (areaShape(cornerA, cornerB, shape)) runQuery(*impl_, shape, layers, &hits);
    return hits.size();
}

}  // namespace zh
