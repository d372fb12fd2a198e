#pragma once
// Follows the character with a look-ahead in the direction it faces, easing towards that point.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// The point the camera heads for: the target's x and y, `offset` ahead in the facing direction
// (local scale x > 0 faces right, anything else left), at the camera's own depth.
Vec3 lookAheadPoint(Vec3 camera, Vec3 target, float targetScaleX, float offset);
// One easing step from `from` towards `to` by the fraction deltaTime × smoothing, kept in 0..1.
Vec3 easeTowards(Vec3 from, Vec3 to, float deltaTime, float smoothing);

class CameraController : public Behaviour {
public:
    void describe(Fields& f) override;
    void update() override;

    Ref<GameObject> target;  // the object to follow
    float offset = 0;        // world units of look-ahead
    float smoothing = 0;     // easing rate per second

private:
    Vec3 PlayerPosition;  // the point eased towards in the latest frame
};

}  // namespace zh::game
