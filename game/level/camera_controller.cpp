/*
 * Moves the camera part of the way towards a point beside the followed object on each update, and
 * leaves it where it is while there is no target.
 */
#include "game/level/camera_controller.h"

#include "platform/engine/engine.h"

namespace zh::game {

// With offset 2, a target at x 10 gives 12 facing right and 8 facing left.
Vec3 lookAheadPoint(Vec3 camera, Vec3 target, float targetScaleX, float offset) {
    return {targetScaleX > 0 ? target.x + offset : target.x - offset, target.y, camera.z};
}

// At 0.02 seconds and smoothing 5 the step is a tenth of the gap. The clamp keeps a long frame
// from overshooting.
Vec3 easeTowards(Vec3 from, Vec3 to, float deltaTime, float smoothing) {
    return from + (to - from) * clamp01(deltaTime * smoothing);
}

void CameraController::describe(Fields& f) {
    f.field("target", target).field("offset", offset).field("smoothing", smoothing, {0, 1000});
}

void CameraController::update() {
    GameObject* followed = target.get();
    if (!followed) return;
    Transform& own = transform();
    const Transform& t = followed->transform();
    PlayerPosition = lookAheadPoint(own.position(), t.position(), t.localScale().x, offset);
    own.setPosition(easeTowards(own.position(), PlayerPosition, engine().time().deltaTime(), smoothing));
}

}  // namespace zh::game
