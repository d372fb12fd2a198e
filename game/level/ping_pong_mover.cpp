/*
 * Places platforms on a back-and-forth path computed from the game time. The table gives each
 * registered class its axis, range and default speed, and a mover keeps a pointer to its row. Each
 * frame update hands that row, the mover's own speed and the current position to pingPongPlace and
 * stores the result.
 */
#include "game/level/ping_pong_mover.h"

#include "platform/engine/engine.h"

namespace zh::game {

// The second number is a length, not an end coordinate: PlattformMover has origin -5 and length 5,
// so it slides between -5 and 0.
const std::array<PingPongPath, 36> pingPongPaths{{
    {"PlattformMover", Axis::x, -5, 5, 2.5f},
    {"PlattformMover1", Axis::x, -8, 2, 1},
    {"PlattformMover2", Axis::x, -3, 5, 2.5f},
    {"PlattformMover3", Axis::y, -6, 7, 2.5f},
    {"PlattformMover4", Axis::y, 20, 8, 2.5f},
    {"PlattformMover5", Axis::y, 12, 7, 2.5f},
    {"PlattformMover6", Axis::x, 30, 5, 2.5f},
    {"PlattformMover7", Axis::x, -13, 10, 4},
    {"PlattformMover8", Axis::x, 1, 10, 2},
    {"PlattformMoverLevel2", Axis::x, 7, 3, 2},
    {"Level3PlattformMover", Axis::x, -28, 10, 3},
    {"Level3PlattformMover1", Axis::y, -17, 22, 5},
    {"Level3PlattformMover2", Axis::y, 1, 22, 5},
    {"Level5PlattformMover", Axis::x, -34, 19, 4},
    {"Level5PlattformMover1", Axis::y, 1, 12, 3},
    {"Level9PlattformMover1", Axis::x, -16, 8, 5},
    {"Level9PlattformMover2", Axis::y, 17, 10, 3},
    {"Level9PlattformMover3", Axis::x, -1, 6, 6},
    {"Level9PlattformMover4", Axis::x, 27, 7, 4},
    {"Level9PlattformMover6", Axis::y, 5, 8, 3},
    {"Level9PlattformMover7", Axis::y, 8, 8, 4},
    {"Level9PlattformMover8", Axis::x, 58, 8, 4},
    {"Level9PlattformMover9", Axis::y, 18, 30, 4},
    {"Level9PlattformMover10", Axis::x, 64, 8, 8},
    {"Level9PlattformMover11", Axis::y, 41, 15, 3},
    {"Level9PlattformMover12", Axis::x, 26, 4, 4},
    {"Level10PlattformMover", Axis::y, 5, 9, 3},
    {"Level10PlattformMover1", Axis::y, 11, 15, 5},
    {"Level10PlattformMover2", Axis::x, 2, 5, 5},
    {"Level10PlattformMover3", Axis::y, 21, 10, 4},
    {"Level10PlattformMover4", Axis::x, 25, 33, 5},
    {"Level10PlattformMover6", Axis::x, 50, 7, 2},
    {"Level10PlattformMover7", Axis::y, 11, 21, 3},
    {"Level10PlattformMover8", Axis::y, -2, 44, 5},
    {"Level10PlattformMover9", Axis::y, 46, 2, 2},
    {"Level10PlattformMover10", Axis::x, 31, 5, 2},
}};

Vec3 pingPongPlace(const PingPongPath& path, float speed, float seconds, Vec3 current) {
    // For origin -5, length 5 and speed 2.5, 1 s gives -5 + 2.5 = -2.5; at 3 s the 7.5 folds back
    // to 2.5, the same place on the way back.
    float along = path.origin + pingPong(seconds * speed, path.length);
    if (path.axis == Axis::x) return {along, current.y, 0};
    return {current.x, along, 0};
}

// Replaces the row's default speed; axis and range stay with the row.
void PingPongMover::describe(Fields& f) { f.field("speed", speed, {0, 1000}); }

void PingPongMover::update() {
    Transform& t = transform();
    t.setPosition(pingPongPlace(*path_, speed, engine().time().time(), t.position()));
}

}  // namespace zh::game
