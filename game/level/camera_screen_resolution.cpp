/*
 * Remembers the view's half-width at the start and derives the camera's size from it on each
 * update.
 */
#include "game/level/camera_screen_resolution.h"

#include "platform/engine/engine.h"
#include "platform/render/camera.h"

namespace zh::game {

void CameraScreenResolution::describe(Fields& f) { f.field("maintanwith", maintanwith); }

void CameraScreenResolution::start() {
    // A size of 5 at aspect 2 stores 10; if the aspect later becomes 1, update sets the size to
    // 10.
    if (Camera* camera = Camera::main(engine())) defaultwidht = camera->orthographicSize * camera->aspect();
}

void CameraScreenResolution::update() {
    if (!maintanwith) return;
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    float aspect = camera->aspect();
    if (aspect > 0) camera->orthographicSize = defaultwidht / aspect;
}

}  // namespace zh::game
