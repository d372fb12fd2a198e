#pragma once
// Orbiters: an obstacle circles a fixed pivot at 10 degrees per second and stays upright; odd and
// even classes turn in opposite senses. The radius is wherever the scene placed the object.
#include <array>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

struct OrbitPivot {
    const char* className;  // registered type name, "RotateObjects3"
    Vec3 pivot;             // world units
    float axisZ;            // +1 counter-clockwise, -1 clockwise
};

extern const std::array<OrbitPivot, 6> orbitPivots;

class Orbiter : public Behaviour {
public:
    static constexpr float degreesPerSecond = 10;

    explicit Orbiter(const OrbitPivot* orbit) : Punkt(orbit->pivot), axisZ_(orbit->axisZ) {}
    void update() override;

private:
    Vec3 Punkt;  // the pivot, fixed per class
    float axisZ_;
};

}  // namespace zh::game
