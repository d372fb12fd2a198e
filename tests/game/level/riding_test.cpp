/*
 * Checks two ways of moving a body: being carried by a platform and being pushed by touches. The
 * riding tests watch the character's transform parent, which PlayerStayOnPlattform sets on contact
 * and clears on leaving, first through real physics frames and then by calling the handlers
 * directly. The touch tests need no player, so they use the plain LevelWorld and read only the
 * sign of the ball's speed.
 */
#include <gtest/gtest.h>

#include "game/level/mobile_movement.h"
#include "game/level/player_stay_on_plattform.h"
#include "player_world.h"

namespace zh::game {
namespace {

using testing::PlayerWorld;

// On the ground layer, so the controller's ground mask covers it, and kinematic, so it stays up
// without support and moves only as the test moves it.
GameObject& platform(PlayerWorld& world, std::string name, Vec2 at) {
    GameObject& p = world.block(std::move(name), at, {3, 0.5f}, testing::groundLayer);
    p.add<RigidBody>().setType(BodyType::kinematicBody);
    p.add<PlayerStayOnPlattform>();
    return p;
}

TEST(Riding, TheCharacterMovesWithThePlatformUntilItLeaves) {
    PlayerWorld world;
    GameObject& lift = platform(world, "Lift", {20, 3});
    // The lift's top is at 3 + 0.25 = 3.25, so the character starts above it and has to fall to
    // make contact.
    world.place({20, 4});
    world.frames(40);  // lands on the platform
    ASSERT_EQ(world.player->transform().parent(), &lift.transform());
    Vec3 offset = world.player->transform().position() - lift.transform().position();
    // The lift travels 25 * 0.04 = 1 across and 25 * 0.02 = 0.5 up in all, far beyond the 0.02
    // tolerance, so a character left behind would fail.
    for (int i = 0; i < 25; ++i) {
        lift.transform().setPosition(lift.transform().position() + Vec3{0.04f, 0.02f, 0});
        world.frames(1);
    }
    Vec3 after = world.player->transform().position() - lift.transform().position();
    EXPECT_NEAR(after.x, offset.x, 0.02f);
    EXPECT_NEAR(after.y, offset.y, 0.02f);
    world.place({0, testing::standY});
    world.frames(2);
    EXPECT_EQ(world.player->transform().parent(), nullptr);
    EXPECT_NEAR(world.position().x, 0, 0.01f);  // detached where it stands
}

TEST(Riding, LeavingTheOldPlatformDoesNotDropTheRiderFromTheNewOne) {
    PlayerWorld world;
    GameObject& a = platform(world, "A", {20, 3});
    GameObject& b = platform(world, "B", {23, 3});
    // A ends and B begins at x = 21.5, so a rider crossing over can enter B before it leaves A;
    // the calls follow that order.
    b.get<PlayerStayOnPlattform>()->onCollisionEnter(*world.player);
    a.get<PlayerStayOnPlattform>()->onCollisionExit(*world.player);
    EXPECT_EQ(world.player->transform().parent(), &b.transform());
    GameObject& crate = world.object("Crate");  // not tagged Player: ignored
    b.get<PlayerStayOnPlattform>()->onCollisionEnter(crate);
    EXPECT_EQ(crate.transform().parent(), nullptr);
}

struct TouchCase {
    std::vector<float> xs;  // pixels on a 1920 wide screen
    int sign;               // of the horizontal speed after one frame
};

class TouchDrive : public ::testing::TestWithParam<TouchCase> {};

TEST_P(TouchDrive, PushesTowardsTheHalfOfTheScreenTouched) {
    testing::LevelWorld world;
    GameObject& ball = world.object("Ball", {0, 0, 0});
    auto& body = ball.add<RigidBody>();
    // With no gravity the vertical speed can be compared with exactly 0 below.
    body.setGravityScale(0);
    ball.add<CircleCollider>();
    world.object("Drive").add<MobileMovement>().character = ball.ref();
    world.frames(1);
    // Each touch needs an id of its own, or a second one would not count as another finger.
    std::int64_t finger = 1;
    for (float x : GetParam().xs) world.engine.input().touchDown(finger++, {x, 300});
    world.frames(2);
    float vx = body.velocity().x;
    // Reduces the speed to its sign: -3 gives 0 - 1 = -1, and 0 gives 0.
    EXPECT_EQ((vx > 0) - (vx < 0), GetParam().sign);
    EXPECT_EQ(body.velocity().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Touches, TouchDrive,
                         ::testing::Values(TouchCase{{1500}, 1}, TouchCase{{300}, -1},
                                           TouchCase{{960}, 0},  // exactly the middle does nothing
                                           TouchCase{{300, 1500}, 0}, TouchCase{{}, 0}));

}  // namespace
}  // namespace zh::game
