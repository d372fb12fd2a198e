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

    float aspect() const;                    // view width ÷ height, from engine().screen()
    Vec2 halfExtent() const;                 // half the view's width and height, world units
    bool isActive() const;                   // its object is active in the hierarchy
    // World point to screen pixels (origin bottom-left) for a screen of width × height pixels.
    Vec2 worldToScreen(Vec2 world, int width, int height) const;
    Vec2 screenToWorld(Vec2 screen, int width, int height) const;  // the inverse
    float pixelsPerUnit(int height) const;   // screen pixels per world unit at that screen height

    // The first active camera tagged "MainCamera", else the first active camera; nullptr if none.
    static Camera* main(Engine& engine);

    void describe(Fields& fields) override;
    void onAdded() override;
};

}  // namespace zh
