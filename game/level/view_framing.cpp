/*
 * Shifts and zooms the camera so that the landing of a jump and the ground below an edge come into
 * view. Each frame update takes the target's feet position, facing and ground contact, settledAt
 * computes the ideal frame from them, and frame_ eases towards it before it is written to the
 * camera. dropAhead supplies the depth to look down.
 */
#include "game/level/view_framing.h"

#include <algorithm>
#include <cmath>

#include "game/level/player_controller.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"

namespace zh::game {

void ViewFraming::describe(Fields& f) {
    f.field("target", target)
        .field("feet", feet, {0, 100})
        .field("ground", ground)
        .field("lightGravity", lightGravity, {0, 1000})
        .field("reachGravity", reachGravity, {0.1, 1000})
        .field("lightZoom", lightZoom, {0.25, 4})
        .field("lightLead", lightLead, {-100, 100})
        .field("mostZoom", mostZoom, {0.25, 4})
        .field("margin", margin, {0, 100})
        .field("lookDownReach", lookDownReach, {0, 100})
        .field("easing", easing, {0, 1000});
}

Camera* ViewFraming::camera() {
    if (!camera_.get()) camera_ = gameObject().getRef<Camera>();
    return camera_.get();
}

const PlayerController* ViewFraming::player() {
    GameObject* character = target.get();
    // Looks the controller up again when the target changes or the held reference has gone empty.
    if (character != playerOf_ || (character && !player_.get())) {
        playerOf_ = character;
        player_ = character ? character->getRef<PlayerController>() : Ref<PlayerController>{};
    }
    return player_.get();
}

std::optional<float> ViewFraming::dropAhead(Vec2 at, float facing, float gravityY) {
    PhysicsWorld& world = engine().physics();
    const float side = facing > 0 ? 1.0f : -1.0f;
    // Ground under the front of the character: no edge there.
    const Vec2 front{at.x + side * 0.6f, at.y};
    // A box 0.6 to 1.2 units ahead and 0.05 to 0.3 below the feet; ground in it means no drop to
    // show.
    if (world.overlapArea({front.x, front.y - 0.3f}, {front.x + side * 0.6f, front.y - 0.05f}, ground)) return {};
    const PlayerController* character = player();
    // The floor of 0.1 keeps the division below finite when gravity is zero or points up.
    const float run = character ? character->speed : 10, pull = std::max(-gravityY, 0.1f);
    std::optional<float> deepest;
    for (float depth = 1; depth <= lookDownReach; depth += 1) {
        // Falling 5 units at pull 10 takes sqrt(2 × 5 / 10) = 1 s, in which a run of 10 covers 10
        // units, if the cap allows it.
        float across = std::min(run * std::sqrt(2 * depth / pull), 2 * lookDownReach);  // in the fall's time
        // Each slab is one unit high around its depth, so successive slabs meet without a gap.
        // Later hits overwrite earlier ones: the deepest ground found wins, not the nearest.
        if (world.overlapArea({front.x, at.y - depth - 0.5f}, {front.x + side * across, at.y - depth + 0.5f}, ground))
            deepest = depth;
    }
    return deepest;
}

ViewFrame ViewFraming::settledAt(Vec2 at, float facing, float gravityY, bool standing) {
    ViewFrame goal;
    const Camera* view = camera();
    if (!view) return goal;
    const float side = facing > 0 ? 1.0f : -1.0f;
    const float pull = std::max(-gravityY, 0.1f);
    if (pull < lightGravity) {
        goal.zoom = lightZoom;
        goal.shift.x = side * lightLead;
    }
    // Heights from the feet: the camera centres on the character, half its height above them.
    const PlayerController* character = player();
    const float jump = character ? character->jumpspeed : 10;
    // Pull above reachGravity counts as reachGravity, so strong gravity does not shrink the height
    // shown.
    const float reachPull = std::min(pull, reachGravity);
    // Jump height is v² / 2g: a jump speed of 10 at pull 10 rises 100 / 20 = 5 units, before the
    // margin and the extra 1.
    const float above = jump * jump / (2 * reachPull) + margin + 1;  // the landing's ground, and the character on it
    std::optional<float> drop = standing ? dropAhead(at, facing, gravityY) : std::nullopt;
    const float below = drop ? *drop + margin : 0;
    const float half = view->halfExtent().y, centre = feet;
    // Needed height over visible height, never below the zoom chosen above. The inner max keeps
    // the upper bound from falling under the lower one, which std::clamp requires.
    goal.zoom = std::clamp((above + below) / (2 * half), goal.zoom, std::max(goal.zoom, mostZoom));
    const float shown = half * goal.zoom;
    // Up as far as a jump needs, down as far as the drop needs; when both do not fit, each gives
    // up half of what is missing.
    const float up = std::max(0.0f, above - (centre + shown)), down = std::min(0.0f, shown - centre - below);
    // Both are nonzero only when mostZoom limits the view. With above 8, below 7, centre 1 and
    // shown 6, up is 1 and down is -2; the shift of -0.5 leaves 1.5 units missing at each end.
    goal.shift.y = up > 0 && down < 0 ? (up + down) / 2 : up + down;
    return goal;
}

void ViewFraming::update() {
    Camera* view = camera();
    GameObject* character = target.get();
    if (!view || !character) return;
    const Transform& t = character->transform();
    const PlayerController* controller = player();
    Vec2 at = t.position().xy() - Vec2{0, feet};
    ViewFrame goal =
        settledAt(at, t.localScale().x, engine().physics().gravity().y, controller && controller->onGround());
    // With easing 5 and a 0.02 s frame, k is 0.1, a tenth of the remaining gap. The cap at 1 stops
    // a long frame from overshooting the goal.
    float k = std::clamp(engine().time().deltaTime() * easing, 0.0f, 1.0f);
    frame_.shift = frame_.shift + (goal.shift - frame_.shift) * k;
    frame_.zoom += (goal.zoom - frame_.zoom) * k;
    view->viewShift = frame_.shift;
    view->viewZoom = frame_.zoom;
}

}  // namespace zh::game
