/*
 * Checks three kinds of moving level objects against the tables that hold their routes, with rows
 * looked up by class name. A ping-pong place is computed straight from the game time, so it can be
 * tested at any instant without a world. Shuttles add a step each frame and can pass a bound
 * before they turn, so most of their checks allow a wider tolerance. Orbiters are turned frame by
 * frame around a pivot and must stay upright all the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

#include "game/level/diagonal_shuttle.h"
#include "game/level/orbiter.h"
#include "game/level/ping_pong_mover.h"
#include "level_world.h"

namespace zh::game {
namespace {

// Returns a reference into the table, not a copy, because the movers below are given the address
// of their row. A misspelt name throws with that name in the message, so the test fails instead of
// running with some other row.
template <class Row, std::size_t N>
const Row& rowOf(const std::array<Row, N>& table, std::string_view name) {
    for (const Row& row : table)
        if (name == row.className) return row;
    throw std::invalid_argument(std::string(name));
}

// A path replaces one coordinate and leaves the other, so a 100 in `expected` marks the axis that
// must stay untouched.
struct PingPongCase {
    const char* className;
    float gameTime;  // seconds
    Vec2 expected;   // from a start at (100, 100)
};

class PingPongAt : public ::testing::TestWithParam<PingPongCase> {};

TEST_P(PingPongAt, FollowsTheGameClockAlongOneAxis) {
    const PingPongCase& c = GetParam();
    const PingPongPath& path = rowOf(pingPongPaths, c.className);
    // The speed is passed separately from the path because a component can carry its own. The
    // start has z = 7 so that the 0 expected below proves the depth is reset and not just kept.
    Vec3 p = pingPongPlace(path, path.speed, c.gameTime, {100, 100, 7});
    EXPECT_NEAR(p.x, c.expected.x, 1e-4f) << c.className << " at " << c.gameTime;
    EXPECT_NEAR(p.y, c.expected.y, 1e-4f) << c.className << " at " << c.gameTime;
    EXPECT_EQ(p.z, 0);
}

// PlattformMover runs from -5 over 5 units at 2.5 per second. At 3 s it has covered 7.5: 5 up and
// 2.5 back, so x = -5 + 2.5 = -2.5. At 4 s it is at the start of its run again.
INSTANTIATE_TEST_SUITE_P(Movers, PingPongAt, ::testing::Values(
    PingPongCase{"PlattformMover", 0, {-5, 100}}, PingPongCase{"PlattformMover", 1, {-2.5f, 100}},
    PingPongCase{"PlattformMover", 2, {0, 100}}, PingPongCase{"PlattformMover", 3, {-2.5f, 100}},
    PingPongCase{"PlattformMover", 4, {-5, 100}},
    PingPongCase{"PlattformMover3", 2, {100, -1}}, PingPongCase{"PlattformMover3", 2.8f, {100, 1}},
    PingPongCase{"Level3PlattformMover1", 4.4f, {100, 5}},
    PingPongCase{"Level10PlattformMover8", 10, {100, 36}},  // a 50 unit run: up 44, back 6
    PingPongCase{"Level10PlattformMover9", 4, {100, 46}},   // two full periods
    PingPongCase{"PlattformMoverLevel2", 2.5f, {8, 100}}));

TEST(PingPongMover, StandsStillWhileTimeIsStoppedAndUsesTheSceneSpeed) {
    testing::LevelWorld world;
    GameObject& platform = world.object("Platform", {0, 3, 0});
    auto& mover = platform.add<PingPongMover>(&rowOf(pingPongPaths, "PlattformMover"));
    mover.speed = 1;  // a scene value replaces the class default
    world.frames(50);  // one second
    // The path starts at -5 whatever x the platform was placed at, so one second at speed 1 gives
    // -4. With the class default of 2.5 it would be -2.5, which tells the two speeds apart.
    EXPECT_NEAR(platform.transform().position().x, -4, 1e-3f);
    EXPECT_EQ(platform.transform().position().y, 3);
    world.engine.time().setTimeScale(0);
    world.frames(50);
    EXPECT_NEAR(platform.transform().position().x, -4, 1e-3f);
}

struct ShuttleCase {
    const char* className;
    float startX;
    float seconds;
    Vec2 expected;  // from (startX, 0)
};

class ShuttleAfter : public ::testing::TestWithParam<ShuttleCase> {};

// The third leg of Level9PlattformMover as an example: it turns near (-4, -0.75) after 1.14 s, and
// the remaining 0.36 s at 4 and 2 per second add 1.44 and 0.72, which gives (-2.56, -0.03).
TEST_P(ShuttleAfter, TravelsBetweenItsBounds) {
    const ShuttleCase& c = GetParam();
    testing::LevelWorld world;
    GameObject& platform = world.object("Shuttle", {c.startX, 0, 0});
    platform.add<DiagonalShuttle>(&rowOf(shuttleRoutes, c.className));
    // Rounded, not cut off: a quotient such as 0.38 / 0.02 may come out just below 19 in floating
    // point, and truncation would then lose a frame.
    world.frames(static_cast<int>(std::lround(c.seconds / 0.02f)));
    // The tolerance leaves room for one frame of overshoot, which is 4 × 0.02 = 0.08 on the
    // fastest leg tested here.
    EXPECT_NEAR(platform.transform().position().x, c.expected.x, 0.1f) << c.className << " after " << c.seconds;
    EXPECT_NEAR(platform.transform().position().y, c.expected.y, 0.1f) << c.className << " after " << c.seconds;
}

// Expected places follow each mover's legs; the 0.02 s frames overshoot a bound by at most one step.
INSTANTIATE_TEST_SUITE_P(Legs, ShuttleAfter, ::testing::Values(
    // Right and up at 4 and 2 per second until -1 (0.375 s), then left and down for 0.75 s to -4.
    ShuttleCase{"Level9PlattformMover", -2.5f, 0.2f, {-1.7f, 0.4f}},
    ShuttleCase{"Level9PlattformMover", -2.5f, 0.38f, {-1, 0.75f}},
    ShuttleCase{"Level9PlattformMover", -2.5f, 1.14f, {-4, -0.75f}},
    ShuttleCase{"Level9PlattformMover", -2.5f, 1.5f, {-2.56f, -0.03f}},
    // Placed right of its right bound: one small step right, then left and down to 30.
    ShuttleCase{"Level10PlattformMover5", 40, 0.02f, {40.04f, -0.08f}},
    ShuttleCase{"Level10PlattformMover5", 40, 2.02f, {36.04f, -8.08f}},
    ShuttleCase{"Level10PlattformMover5", 40, 5.04f, {30, -20}},
    ShuttleCase{"Level10PlattformMover5", 40, 6.04f, {32, -16}},
    // Tests its left bound first; from 50 it reaches 52 after 0.68 s.
    ShuttleCase{"Level9PlattformMover5", 50, 0.68f, {52, 2}}));

TEST(DiagonalShuttle, TurnsInTheFrameItReachesABound) {
    testing::LevelWorld world;
    // The start is 0.04 short of the right bound at -1, less than one horizontal step of 0.08. The
    // bound thus takes effect between the two steps of one frame, and the tight tolerances below
    // catch a change in that order.
    GameObject& platform = world.object("Shuttle", {-1.04f, 0, 0});
    platform.add<DiagonalShuttle>(&rowOf(shuttleRoutes, "Level9PlattformMover"));
    world.frames(1);  // the horizontal step still goes right, the vertical one already down
    EXPECT_NEAR(platform.transform().position().x, -0.96f, 1e-4f);
    EXPECT_NEAR(platform.transform().position().y, -0.04f, 1e-4f);
}

// A quarter turn in 9 s is 10 degrees per second. The sign of the y offset gives the direction:
// (0, 4) is counterclockwise, (0, -4) clockwise.
struct OrbitCase {
    const char* className;
    Vec2 expectedOffset;  // from the pivot after 9 s, starting 4 to the right of it
};

class OrbitAfterNineSeconds : public ::testing::TestWithParam<OrbitCase> {};

TEST_P(OrbitAfterNineSeconds, HasTurnedAQuarterAndStaysUpright) {
    const OrbitCase& c = GetParam();
    const OrbitPivot& orbit = rowOf(orbitPivots, c.className);
    testing::LevelWorld world;
    GameObject& obstacle = world.object("Obstacle", orbit.pivot + Vec3{4, 0, 0});
    obstacle.add<Orbiter>(&orbit);
    // Stepping single frames lets the upright check see each of the 450 positions, not just the
    // last. ASSERT stops at the first tilted frame, where EXPECT could report hundreds.
    for (int i = 0; i < 450; ++i) {
        world.frames(1);
        ASSERT_EQ(obstacle.transform().rotation(), 0) << "frame " << i;
    }
    Vec3 p = obstacle.transform().position();
    // Rounding errors of 450 small turns add up, hence a wider tolerance than for a single
    // computed place.
    EXPECT_NEAR(p.x - orbit.pivot.x, c.expectedOffset.x, 1e-3f);
    EXPECT_NEAR(p.y - orbit.pivot.y, c.expectedOffset.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Pivots, OrbitAfterNineSeconds,
                         ::testing::Values(OrbitCase{"RotateObjects1", {0, 4}}, OrbitCase{"RotateObjects2", {0, -4}},
                                           OrbitCase{"RotateObjects5", {0, 4}}));

// The count catches a lost or doubled ping-pong row and has to be raised when one is added. The
// other lines also fail if their name is missing, since rowOf throws.
TEST(Movers, EveryFamilyRegistersItsNames) {
    EXPECT_EQ(pingPongPaths.size(), 36u);
    EXPECT_EQ(rowOf(pingPongPaths, "Level10PlattformMover10").origin, 31);
    EXPECT_EQ(rowOf(shuttleRoutes, "Level9PlattformMover5").speed2, 3);
    EXPECT_EQ(rowOf(orbitPivots, "RotateObjects6").axisZ, -1);
}

}  // namespace
}  // namespace zh::game
