/*
 * Connects type names to the behaviours that implement them. Plain behaviours get one name each,
 * while the families register the same class once per table row, with the row's address as
 * constructor argument.
 */
#include "game/level/register_types.h"

#include "game/level/camera_controller.h"
#include "game/level/checkpoint_looks.h"
#include "game/level/create_obj.h"
#include "game/level/coin_collecter.h"
#include "game/level/fall_detector.h"
#include "game/level/lap_time_manager.h"
#include "game/level/mobile_movement.h"
#include "game/level/player_controller.h"
#include "game/level/player_stay_on_plattform.h"
#include "game/level/view_framing.h"
#include "game/level/camera_screen_resolution.h"
#include "game/level/diagonal_shuttle.h"
#include "game/level/gravity_zones.h"
#include "game/level/landscape.h"
#include "game/level/orbiter.h"
#include "game/level/ping_pong_mover.h"

namespace zh::game {

namespace {
// Families: one implementation, one registered name per row of constants.
void registerFamilies(Registry& r) {
    // The loops bind by reference because the address of the row is passed on: PingPongMover keeps
    // that pointer, and a pointer to a loop copy would dangle. The tables are globals, so their
    // rows outlive the movers. A new row in a table is registered here without further code.
    for (const GravityZones& zones : gravityZoneTable) r.add<LevelGravity>(zones.className, &zones);
    for (const PingPongPath& path : pingPongPaths) r.add<PingPongMover>(path.className, &path);
    for (const ShuttleRoute& route : shuttleRoutes) r.add<DiagonalShuttle>(route.className, &route);
    for (const OrbitPivot& orbit : orbitPivots) r.add<Orbiter>(orbit.className, &orbit);
}
}  // namespace

void registerLevelTypes(Registry& r) {
    registerFamilies(r);
    // The string is the name scene files use, so renaming the C++ class is harmless to them while
    // changing the string is not.
    r.add<PlayerController>("PlayerController");
    r.add<PlayerStayOnPlattform>("PlayerStayOnPlattform");
    r.add<MobileMovement>("MobileMovement");
    r.add<LapTimeManager>("LapTimeManager");
    r.add<CoinCollecter>("CoinCollecter");
    r.add<FallDetector>("FallDetector");
    r.add<CameraController>("CameraController");
    r.add<ViewFraming>("ViewFraming");
    r.add<CameraScreenResolution>("CameraScreenResolution");
    r.add<Landscape>("Landscape");
    r.add<CheckpointController>("CheckpointController");
    r.add<CharakterChanger>("CharakterChanger");
    r.add<CreateObj>("CreateObj");
}

}  // namespace zh::game
