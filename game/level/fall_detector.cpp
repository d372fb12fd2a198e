/*
 * Each frame takes the camera's x, keeps the object's own y and sets z to 0.
 */
#include "game/level/fall_detector.h"

namespace zh::game {

void FallDetector::describe(Fields& f) { f.field("Camera", Camera); }

void FallDetector::update() {
    GameObject* camera = Camera.get();
    if (!camera) return;
    Transform& t = transform();
    t.setPosition({camera->transform().position().x, t.position().y, 0});
}

}  // namespace zh::game
