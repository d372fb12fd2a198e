#include "game/level/diagonal_shuttle.h"

#include "platform/engine/engine.h"

namespace zh::game {

const std::array<ShuttleRoute, 3> shuttleRoutes{{
    {"Level9PlattformMover", -4, -1, true, 4, 2},
    {"Level9PlattformMover5", 49, 52, false, 3, 3},
    {"Level10PlattformMover5", 30, 38, true, 2, 4},
}};

void DiagonalShuttle::describe(Fields& f) { f.field("speed", speed, {-1000, 1000}).field("speed2", speed2, {-1000, 1000}); }

void DiagonalShuttle::turnAtBounds(float x) {
    bool pastRight = x >= route_->rightBound;
    bool pastLeft = x <= route_->leftBound;
    if (route_->rightTestFirst) {
        if (pastRight) dirRight = false;
        if (pastLeft) dirRight = true;
    } else {
        if (pastLeft) dirRight = true;
        if (pastRight) dirRight = false;
    }
}

void DiagonalShuttle::update() {
    float dt = engine().time().deltaTime();
    Transform& t = transform();
    // In the frame of a turn the horizontal step still goes the old way, the vertical one the new.
    t.translate({dirRight ? speed * dt : -speed * dt, 0});
    turnAtBounds(t.position().x);
    t.translate({0, dirRight ? speed2 * dt : -speed2 * dt});
}

}  // namespace zh::game
