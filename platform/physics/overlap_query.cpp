// Circle and box overlap queries against layer masks: the broad phase finds candidates by their
// bounding boxes, then each candidate's real shape is tested, so a rotated box whose bounds reach
// the probe but whose body does not is no hit.
#include <algorithm>

#include "platform/physics/world_impl.h"

namespace zh {

namespace {
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape& shape, LayerMask layers, bool hitTriggers, std::vector<GameObject*>* hits)
        : shape_(shape), layers_(layers), hitTriggers_(hitTriggers), hits_(hits) {
        probeTransform_.SetIdentity();
    }

    bool ReportFixture(b2Fixture* fixture) override {
        auto* collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
        if (!collider || (fixture->IsSensor() && !hitTriggers_)) return true;
        GameObject& object = collider->gameObject();
        if (!layers_.contains(object.layer())) return true;
        if (!b2TestOverlap(&shape_, 0, fixture->GetShape(), 0, probeTransform_, fixture->GetBody()->GetTransform()))
            return true;
        found_ = true;
        if (!hits_) return false;  // the first hit answers a yes/no query
        if (std::find(hits_->begin(), hits_->end(), &object) == hits_->end()) hits_->push_back(&object);
        return true;
    }
    bool found() const { return found_; }

private:
    const b2Shape& shape_;
    b2Transform probeTransform_;
    LayerMask layers_;
    bool hitTriggers_;
    std::vector<GameObject*>* hits_;
    bool found_ = false;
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
