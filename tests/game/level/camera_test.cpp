#include <gtest/gtest.h>

#include "game/level/camera_controller.h"
#include "game/level/camera_screen_resolution.h"
#include "level_world.h"
#include "platform/render/camera.h"

namespace zh::game {
namespace {

struct FollowCase {
    const char* what;
    float targetScaleX;
    float smoothing;
    Vec3 expected;  // camera after one 0.02 s frame from (0, 0, -10), target at (10, 3), offset 2
};

class CameraFollow : public ::testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollow, EasesTowardsTheLookAheadPoint) {
    const FollowCase& c = GetParam();
    testing::LevelWorld world;
    GameObject& player = world.object("Player", {10, 3, 0});
    player.transform().setLocalScale({c.targetScaleX, 0.25122f, 0});
    GameObject& camera = world.object("Camera", {0, 0, -10});
    auto& follow = camera.add<CameraController>();
    follow.target = player.ref();
    follow.offset = 2;
    follow.smoothing = c.smoothing;
    world.frames(1);
    Vec3 p = camera.transform().position();
    EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
    EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
    EXPECT_EQ(p.z, c.expected.z) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, CameraFollow, ::testing::Values(
    FollowCase{"facing right, k 0.1", 0.25122f, 5, {1.2f, 0.3f, -10}},
    FollowCase{"facing left, k 0.1", -0.25122f, 5, {0.8f, 0.3f, -10}},
    FollowCase{"scale x 0 counts as left", 0, 5, {0.8f, 0.3f, -10}},
    FollowCase{"k of 1 or more jumps onto the point", 0.25122f, 80, {12, 3, -10}}));

TEST(CameraFollow, StandsStillWhileTimeIsStopped) {
    testing::LevelWorld world;
    GameObject& player = world.object("Player", {10, 3, 0});
    GameObject& camera = world.object("Camera", {0, 0, -10});
    auto& follow = camera.add<CameraController>();
    follow.target = player.ref();
    follow.smoothing = 5;
    world.engine.time().setTimeScale(0);
    world.frames(10);
    EXPECT_EQ(camera.transform().position(), (Vec3{0, 0, -10}));
}

struct ResolutionCase {
    bool maintanwith;
    float expectedSize;  // orthographic size after the screen goes from 16:9 to 4:3
};

class ScreenTurn : public ::testing::TestWithParam<ResolutionCase> {};

TEST_P(ScreenTurn, HoldsTheViewWidthWhenAsked) {
    testing::LevelWorld world;
    world.engine.input().setScreenSize(1920, 1080);  // the platform reports the screen through the input
    GameObject& cameraObject = world.object("Main Camera", {0, 0, -10});
    cameraObject.setTag("MainCamera");
    auto& camera = cameraObject.add<Camera>();
    camera.orthographicSize = 9;
    cameraObject.add<CameraScreenResolution>().maintanwith = GetParam().maintanwith;
    world.frames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 9);
    world.engine.input().setScreenSize(1440, 1080);  // 4:3
    world.frames(1);
    EXPECT_FLOAT_EQ(camera.orthographicSize, GetParam().expectedSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenTurn,
                         ::testing::Values(ResolutionCase{true, 9 * (16.0f / 9) / (4.0f / 3)}, ResolutionCase{false, 9}));

}  // namespace
}  // namespace zh::game
