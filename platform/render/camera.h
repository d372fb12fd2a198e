#pragma once
// An orthographic 2D camera. The view is 2 × orthographicSize world units high and aspect times
// that wide, centred on the camera's world position; the screen's shape gives the aspect.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zh {

class Engine;

class Camera : public Component {
public:
    static constexpr const char* componentTypeName = "Camera";
    ~Camera() override;

    float orthographicSize = 5;              // half the view height, world units
    Color backgroundColor{0.53f, 0.78f, 0.95f, 1};  // fills what no sprite covers

    // The view may lead the camera's own place and show more than its size: a framing chosen for
    // the player every frame (game/level/view_framing.h). The camera's transform, which other
    // objects follow, keeps to its own rules; only what is drawn moves. Not scene fields.
    Vec2 viewShift;                          // world units from the camera's position to the view's centre
    float viewZoom = 1;                      // times the camera's own extent that the view shows

    float aspect() const;                    // view width ÷ height, from engine().screen()
    Vec2 halfExtent() const;                 // half the camera's own width and height, world units
    Vec2 viewCentre() const;                 // where the view is centred, world units
    Vec2 viewHalfExtent() const;             // half the shown width and height, world units
    bool isActive() const;                   // its object is active in the hierarchy
    // World point to screen pixels (origin bottom-left) for a screen of width × height pixels, as
    // the view shows it.
    Vec2 worldToScreen(Vec2 world, int width, int height) const;
    Vec2 screenToWorld(Vec2 screen, int width, int height) const;  // the inverse
    float pixelsPerUnit(int height) const;   // screen pixels per world unit at that screen height, in the view

    // The first active camera tagged "MainCamera", else the first active camera; nullptr if none.
    static Camera* main(Engine& engine);

    void describe(Fields& fields) override;
    void onAdded() override;
};

}  // namespace zh
