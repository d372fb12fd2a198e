#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// World units are metres, y up; rotation is in degrees (only z turns a 2D object).
#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.h"

namespace zh {

class GameObject;

// A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& local) const;  // this ∘ local
    Affine inverse() const;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) { touch(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        if (p == localPosition_) return;
        localPosition_ = p;
        touch();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        if (s == localScale_) return;
        localScale_ = s;
        touch();
    }
    Vec3 localEulerAngles() const { return localEuler_; }  // degrees
    void setLocalEulerAngles(Vec3 e) {  // degrees
        if (e == localEuler_) return;
        localEuler_ = e;
        touch();
    }

    Vec3 position() const;          // world position
    void setPosition(Vec3 world);   // keeps the parent, changes the local position
    float rotation() const;         // world rotation about z, degrees
    void setRotation(Vec3 euler);   // world Euler angles, degrees
    void translate(Vec2 delta);     // relative move along the object's own axes
    // Turns the object's position about `point` by `degrees` around `axis` (its z sign decides the
    // sense) and its rotation with it.
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Re-parents; keepWorld keeps the world position (and rotation) as it was.
    void setParent(Transform* parent, bool keepWorld = true);
    Transform* find(std::string_view path) const;  // a descendant by names joined with '/'

    Affine localToWorld() const;
    // When this transform or one above it last changed, on a clock all transforms share: whoever
    // noted it can tell cheaply whether the object may have moved since. Never 0.
    std::uint64_t changeStamp() const {
        std::uint64_t stamp = stamp_;
        for (const Transform* p = parent_; p; p = p->parent_) stamp = stamp > p->stamp_ ? stamp : p->stamp_;
        return stamp;
    }
    GameObject& gameObject() const { return owner_; }
    // How many times any transform's parent changed (set, or lost with the parent's object):
    // whoever noted the count can tell cheaply that no parent anywhere changed since.
    static std::uint64_t parentChanges() { return parentChanges_.load(std::memory_order_relaxed); }

private:
    Affine localMatrix() const;
    // The world frame as of `stamp` (the changeStamp() it was worked out at), kept so that an
    // object under a hierarchy that did not move is not worked out again level by level; worked
    // out anew by the same arithmetic, so it holds the same bits. Transforms belong to the
    // thread that runs their engine, so a const look-up may fill it.
    struct World {
        Affine matrix;
        float z = 0;         // the world position's z
        float rotation = 0;  // world rotation about z, degrees
        std::uint64_t stamp = 0;
    };
    const World& world() const;
    // The clock is atomic so that engines on different threads never draw the same stamp.
    void touch() { stamp_ = clock_.fetch_add(1, std::memory_order_relaxed) + 1; }
    static inline std::atomic<std::uint64_t> clock_{0};
    static void noteParentChange() { parentChanges_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<std::uint64_t> parentChanges_{0};
    // What changeStamp() and world() read on every call comes first, together in one cache line.
    std::uint64_t stamp_ = 0;
    Transform* parent_ = nullptr;
    mutable World world_;
    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
};

}  // namespace zh
