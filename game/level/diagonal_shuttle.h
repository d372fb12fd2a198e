#pragma once
// Diagonal shuttles: a platform steps right and up, then left and down, turning at two x bounds.
// Nothing limits its height; the rise per leg follows from the two speeds.
#include <array>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

struct ShuttleRoute {
    const char* className;  // registered type name, "Level9PlattformMover5"
    float leftBound;        // world x: at or left of it the shuttle turns right
    float rightBound;       // world x: at or right of it the shuttle turns left
    bool rightTestFirst;    // which bound is tested first (the second wins when both hold)
    float speed;            // units per second, horizontal: the class default
    float speed2;           // units per second, vertical: the class default
};

extern const std::array<ShuttleRoute, 3> shuttleRoutes;

class DiagonalShuttle : public Behaviour {
public:
    explicit DiagonalShuttle(const ShuttleRoute* route)
        : speed(route->speed), speed2(route->speed2), route_(route) {}
    void describe(Fields& f) override;
    void update() override;

    float speed;   // units per second, horizontal
    float speed2;  // units per second, vertical

private:
    void turnAtBounds(float x);
    const ShuttleRoute* route_;
    bool dirRight = true;  // every new shuttle sets off right and up
};

}  // namespace zh::game
