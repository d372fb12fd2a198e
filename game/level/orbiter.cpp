/*
 * Circles an object around its pivot by a small angle each frame.
 */
#include "game/level/orbiter.h"

#include "platform/engine/engine.h"

namespace zh::game {

const std::array<OrbitPivot, 6> orbitPivots{{
    {"RotateObjects1", {3, 0, 0}, 1},
    {"RotateObjects2", {29, 0, 0}, -1},
    {"RotateObjects3", {55, 5, 0}, 1},
    {"RotateObjects4", {68, 5, 0}, -1},
    {"RotateObjects5", {85, 7, 0}, 1},
    {"RotateObjects6", {91, 7, 0}, -1},
}};

void Orbiter::update() {
    Transform& t = transform();
    // A frame of 0.02 s turns it 0.2 degrees; axisZ_ gives the sense.
    t.rotateAround(Punkt, {0, 0, axisZ_}, engine().time().deltaTime() * degreesPerSecond);
    // Clears the tilt after the move.
    t.setRotation({0, 0, 0});
}

}  // namespace zh::game
