#include <gtest/gtest.h>

#include "game/level/camera_controller.h"
#include "game/level/camera_screen_resolution.h"
#include "game/level/view_framing.h"
#include "platform/physics/physics_world.h"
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

// The view's framing eases to its goal and never moves the camera itself, which the fall trigger
// follows: under light gravity it shows more and leads, under normal gravity it shows a jump's
// height above the character with the camera's own size (half height 5 here).
TEST(ViewFraming, FramesTheViewForTheGravityWithoutMovingTheCamera) {
    testing::LevelWorld world;
    GameObject& player = world.object("Player", {10, 3, 0});
    player.transform().setLocalScale({0.25122f, 0.25122f, 0});
    GameObject& cameraObject = world.object("Camera", {10, 3, -10});
    auto& camera = cameraObject.add<Camera>();
    camera.orthographicSize = 5;
    auto& framing = cameraObject.add<ViewFraming>();
    framing.target = player.ref();
    struct Case {
        float gravity;
        float zoom;
        Vec2 shift;
    } cases[] = {
        {-4, 1.6f, {3, 6.5f}},  // a jump reaches 12.5 up: 15 with the margin and the character, 8.5 shown
        {-10, 1, {0, 2}},       // 5 up: 7.5 with them, 5.5 shown
        {-40, 1, {0, 2}},       // a heavy zone may end above the character: still a normal jump's height
    };
    for (const Case& c : cases) {
        world.engine.physics().setGravity({0, c.gravity});
        world.frames(300);
        EXPECT_NEAR(camera.viewZoom, c.zoom, 1e-3f) << c.gravity;
        EXPECT_NEAR(camera.viewShift.x, c.shift.x, 1e-3f) << c.gravity;
        EXPECT_NEAR(camera.viewShift.y, c.shift.y, 1e-3f) << c.gravity;
        EXPECT_EQ(cameraObject.transform().position(), (Vec3{10, 3, -10}));
    }
    world.engine.physics().setGravity({0, -4});
    world.engine.time().setTimeScale(0);
    world.frames(10);
    EXPECT_NEAR(camera.viewZoom, 1, 1e-3f) << "time stopped: the view holds";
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
