#pragma once
// Position, rotation and scale of an object relative to its parent, and the hierarchy.
// World units are metres, y up; rotation is in degrees (only z turns a 2D object).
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
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return localEuler_; }  // degrees
    void setLocalEulerAngles(Vec3 e) { localEuler_ = e; }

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
    GameObject& gameObject() const { return owner_; }

private:
    Affine localMatrix() const;
    GameObject& owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace zh
