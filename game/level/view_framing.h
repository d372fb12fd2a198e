#pragma once
// Frames the level view for the player on top of the camera's own follow (camera_controller.h),
// so the landing of a leap is in view before the leap: the view always takes in as high as a jump
// reaches under the present gravity; where gravity is light, and jumps carry far, it shows more
// and leads further in the facing direction; at an edge with ground below in reach it takes in
// the drop as well, zooming out as far as `mostZoom` to fit both. It sets the camera's
// view framing only (Camera::viewShift, viewZoom), never the camera's transform, which the fall
// trigger follows: physics and so every recorded run stay exactly as they were.
#include <optional>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh {
class Camera;
}

namespace zh::game {

class PlayerController;

struct ViewFrame {
    Vec2 shift;      // world units from the camera to the view's centre
    float zoom = 1;  // times the camera's own extent
};

class ViewFraming : public Behaviour {
public:
    void describe(Fields& f) override;
    void update() override;

    // The frame the view settles on with the character's feet at `feet`, facing right when
    // `facing` > 0, under gravity `gravityY`, standing on the ground or not.
    ViewFrame settledAt(Vec2 feet, float facing, float gravityY, bool standing);
    // How far below `feet` the deepest ground is that a fall from the edge just ahead of the
    // character reaches (running on under `gravityY`), if there is such an edge and such ground
    // within `lookDownReach`.
    std::optional<float> dropAhead(Vec2 feet, float facing, float gravityY);

    Ref<GameObject> target;     // the character (its PlayerController's jumpspeed and speed set the reach)
    float feet = 0.5f;          // world units from the character's centre down to its soles
    LayerMask ground;           // what the character stands on
    float lightGravity = 7;     // gravity weaker than this (world units/s², downwards) is light
    float reachGravity = 10;    // a jump's reach counts gravity as no stronger than this (a heavy
                                // zone may end above the character)
    float lightZoom = 1.6f;     // how much more a light zone shows
    float lightLead = 3;        // further ahead in a light zone, world units
    float mostZoom = 2;         // the furthest the view zooms out to take in a drop and a jump
    float margin = 1.5f;        // world units shown beyond the ground a jump or a drop reaches
    float lookDownReach = 14;   // deepest drop the view looks down into, world units
    float easing = 2.5f;        // rate per second at which the frame eases to its goal

private:
    // The camera on this object and the target's controller, found again only when gone or when
    // the target changes.
    Camera* camera();
    const PlayerController* player();

    ViewFrame frame_;
    Ref<Camera> camera_;
    Ref<PlayerController> player_;
    const GameObject* playerOf_ = nullptr;  // the target `player_` was found on
};

}  // namespace zh::game
