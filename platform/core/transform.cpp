/*
 * Works out where objects stand in the world from local values and a chain of parents. Local
 * setters take a fresh stamp through touch(); world() compares stamps and rebuilds its kept frame
 * when they differ. World-space setters convert into the parent's space and store local values.
 * parent_ and children_ mirror each other, so setParent and the destructor change both sides.
 */
#include "platform/core/transform.h"

#include <algorithm>
#include <string_view>

#include "platform/core/game_object.h"

namespace zh {

Affine Affine::then(const Affine& l) const {
    return {a * l.a + c * l.b, b * l.a + d * l.b, a * l.c + c * l.d, b * l.c + d * l.d,
            a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Affine Affine::inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {1, 0, 0, 1, -tx, -ty};  // a zero scale cannot be undone: keep translation
    float inv = 1 / det;
    // The translation goes through the inverted 2x2 part and is negated. Scale 2 with tx 6 gives a
    // = 0.5 and tx = -3, which takes 8 back to 1.
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Transform::~Transform() {
    if (parent_) std::erase(parent_->children_, this);
    for (Transform* child : children_) {
        child->parent_ = nullptr;
        // The child's kept frame may carry the child's own stamp, say 7 over a parent's 5, and
        // still include the parent; without a new stamp the root branch of world() would accept
        // it.
        child->touch();
        noteParentChange();
    }
}

Affine Transform::localMatrix() const {
    float radians = localEuler_.z * degreesToRadians;
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs * localScale_.x, sn * localScale_.x, -sn * localScale_.y, cs * localScale_.y,
            localPosition_.x, localPosition_.y};
}

// The stamp is the largest of this transform's and its parents' (changeStamp()), gathered on
// the way up, so a look-up under a hierarchy that did not move compares one stamp a level.
const Transform::World& Transform::world() const {
    if (!parent_) {
        // Adding 0.0f turns -0.0 into 0.0, as rotation() does for a root.
        if (world_.stamp != stamp_) world_ = {localMatrix(), localPosition_.z, localEuler_.z + 0.0f, stamp_};
        return world_;
    }
    const World& up = parent_->world();
    std::uint64_t stamp = stamp_ > up.stamp ? stamp_ : up.stamp;
    if (world_.stamp != stamp) world_ = {up.matrix.then(localMatrix()), up.z + localPosition_.z, localEuler_.z + up.rotation, stamp};
    return world_;
}

Affine Transform::localToWorld() const { return world().matrix; }

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    const World& up = parent_->world();
    Vec2 p = up.matrix.apply(localPosition_.xy());
    return {p.x, p.y, up.z + localPosition_.z};
}

void Transform::setPosition(Vec3 world) {
    if (!parent_) {
        setLocalPosition(world);
        return;
    }
    Vec2 p = parent_->localToWorld().inverse().apply(world.xy());
    setLocalPosition({p.x, p.y, world.z - parent_->position().z});
}

float Transform::rotation() const {
    return localEuler_.z + (parent_ ? parent_->world().rotation : 0.0f);
}

void Transform::setRotation(Vec3 euler) {
    float parentZ = parent_ ? parent_->rotation() : 0.0f;
    setLocalEulerAngles({euler.x, euler.y, euler.z - parentZ});
}

void Transform::translate(Vec2 delta) {
    // The delta is turned by the world rotation but not scaled: at 90 degrees, (1, 0) moves the
    // object by (0, 1).
    float radians = rotation() * degreesToRadians;
    float cs = std::cos(radians), sn = std::sin(radians);
    Vec3 p = position();
    setPosition({p.x + cs * delta.x - sn * delta.y, p.y + sn * delta.x + cs * delta.y, p.z});
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    if (axis.z == 0) return;
    float turn = axis.z > 0 ? degrees : -degrees;
    float radians = turn * degreesToRadians;
    float cs = std::cos(radians), sn = std::sin(radians);
    Vec3 p = position();
    float dx = p.x - point.x, dy = p.y - point.y;
    setPosition({point.x + cs * dx - sn * dy, point.y + sn * dx + cs * dy, p.z});
    // World rotation is a plain sum up the chain, so a local turn changes the world angle equally;
    // written past the setter, it needs its own touch().
    localEuler_.z += turn;
    touch();
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (Transform* p = parent; p; p = p->parent_)
        if (p == this) return;  // a transform cannot become its own descendant
    // Read before the links change, since both values depend on the old parent.
    Vec3 world = position();
    float worldRotation = rotation();
    Vec3 euler = localEuler_;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    touch();
    noteParentChange();
    // Scale is not compensated, so under a parent of another scale the object changes size.
    if (keepWorld) {
        setPosition(world);
        setRotation({euler.x, euler.y, worldRotation});
    }
    owner_.refreshActive(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

// Takes the first child of each name and never goes back: with two children "a", "a/b" fails if
// only the second has "b". An empty path gives this transform.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : at->children_)
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

}  // namespace zh
