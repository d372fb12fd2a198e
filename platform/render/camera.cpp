/*
 * Turns a camera's position, size and framing into the view used for drawing, and maps points
 * between world and screen. Both mappings share viewCentre and pixelsPerUnit, so they stay inverse
 * to each other while the scale is above zero. Being added puts a camera on the roster that main
 * searches, and destruction takes it off.
 */
#include "platform/render/camera.h"

#include "platform/content/fields.h"
#include "platform/engine/engine.h"
#include "platform/render/roster.h"

namespace zh {

Camera::~Camera() { Roster<Camera>::leave(this); }

void Camera::onAdded() { Roster<Camera>::join(this); }

void Camera::describe(Fields& f) {
    f.field("orthographicSize", orthographicSize, {0.001, 1e6}).field("backgroundColor", backgroundColor);
}

float Camera::aspect() const { return engine().screen().aspect(); }

Vec2 Camera::halfExtent() const { return {orthographicSize * aspect(), orthographicSize}; }

bool Camera::isActive() const { return gameObject().activeInHierarchy() && !gameObject().destroyPending(); }

Vec2 Camera::viewCentre() const { return transform().position().xy() + viewShift; }

Vec2 Camera::viewHalfExtent() const { return halfExtent() * (viewZoom > 0 ? viewZoom : 1); }

// With size 5 and a height of 1080 this gives 108, and 54 at zoom 2. A zoom of zero or less counts
// as 1; a size of zero gives 0.
float Camera::pixelsPerUnit(int height) const {
    float shown = orthographicSize * (viewZoom > 0 ? viewZoom : 1);
    return shown > 0 ? static_cast<float>(height) / (2 * shown) : 0;
}

Vec2 Camera::worldToScreen(Vec2 world, int width, int height) const {
    Vec2 centre = viewCentre();
    float scale = pixelsPerUnit(height);
    return {(world.x - centre.x) * scale + width * 0.5f, (world.y - centre.y) * scale + height * 0.5f};
}

Vec2 Camera::screenToWorld(Vec2 screen, int width, int height) const {
    Vec2 centre = viewCentre();
    float scale = pixelsPerUnit(height);
    // Without a scale there is no inverse, so the view's centre is returned and nothing divides by
    // zero.
    if (scale <= 0) return centre;
    return {(screen.x - width * 0.5f) / scale + centre.x, (screen.y - height * 0.5f) / scale + centre.y};
}

Camera* Camera::main(Engine& engine) {
    Camera* firstActive = nullptr;
    for (Camera* camera : Roster<Camera>::members()) {
        if (&camera->engine() != &engine || !camera->isActive()) continue;
        if (camera->gameObject().compareTag("MainCamera")) return camera;
        if (!firstActive) firstActive = camera;
    }
    return firstActive;
}

}  // namespace zh
