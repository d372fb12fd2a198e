#pragma once
// Ping-pong movers: a platform slides back and forth along one world axis between two fixed
// coordinates, its phase taken from the game clock (so it does not restart with the level).
#include <array>

#include "game/level/axis.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

struct PingPongPath {
    const char* className;  // registered type name, "PlattformMover3"
    Axis axis;              // the world axis it slides along
    float origin;           // world units: one end of the range
    float length;           // world units: the other end is origin + length
    float speed;            // units per second: the class default
};

extern const std::array<PingPongPath, 36> pingPongPaths;

// Where the mover stands at game time `seconds`, given where it is now (the other axis is kept, z
// is forced to 0).
Vec3 pingPongPlace(const PingPongPath& path, float speed, float seconds, Vec3 current);

class PingPongMover : public Behaviour {
public:
    explicit PingPongMover(const PingPongPath* path) : speed(path->speed), path_(path) {}
    void describe(Fields& f) override;
    void update() override;

    float speed;  // units per second along the range

private:
    const PingPongPath* path_;
};

}  // namespace zh::game
