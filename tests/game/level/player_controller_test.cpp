/*
 * Exercises the player controller in a world with a joystick, ground, a deadly block, a fall
 * trigger and two checkpoints. Most tests set the joystick or place the character, then step
 * frames, because walking, ground contact, deaths and looping sounds are handled once per frame.
 * The button methods are called directly and act at once. Results are read from the body, the
 * animator, the sound sources, the live effect pieces and the death count in `shared`.
 */
#include <gtest/gtest.h>

#include "player_world.h"

namespace zh::game {
namespace {

using testing::piecesNear;
using testing::PlayerWorld;
using testing::standY;

struct FormulaCase {
    float handleX, joystickX, canvasX;
    float expected;  // bit for bit: difference, × 0.0078125, ÷ canvas x, × 500, each in single precision
};

// Values worked out in single-precision steps; the last three differ in the last bit when the
// multiplication by 500 comes before the division, or when the sum is done in double precision.
TEST(JoystickMovement, FollowsTheSinglePrecisionFormulaInItsOrder) {
    // Hexadecimal literals name exact single-precision values, so no tolerance is needed. In the
    // second row the difference is 100; 100 × 0.0078125 = 0.78125, divided by 960 and times 500
    // gives about 0.4069. A handle left of the joystick gives a negative result.
    const FormulaCase cases[] = {
        {960, 960, 960, 0},
        {1060, 960, 960, 0x1.a0aaaap-2f},
        {100, 200, 960, -0x1.a0aaaap-2f},
        {1000, 900, 640, 0x1.388p-1f},
        {152.6f, 250, 640, -0x1.306p-1f},
        {259.8f, 300, 1280, -0x1.f6800cp-4f},
        {229.1f, 300, 960, -0x1.276aaap-2f},
    };
    for (const FormulaCase& c : cases)
        EXPECT_EQ(joystickMovement(c.handleX, c.joystickX, c.canvasX), c.expected)
            << c.handleX << " " << c.joystickX << " " << c.canvasX;
}

struct WalkCase {
    float hold;     // fraction of the handle's range, negative is left
    float scaleX;   // facing afterwards
};

class Walking : public ::testing::TestWithParam<WalkCase> {};

TEST_P(Walking, SetsTheSpeedFromTheHandleAndFacesThatWay) {
    PlayerWorld world;
    // The character starts out facing left. A push to the right thus has to flip it, and the row
    // with the handle at rest shows that no input keeps the old facing.
    world.player->transform().setLocalScale({-PlayerController::facingScale, PlayerController::facingScale, 0});
    ASSERT_TRUE(world.joystick->hold(GetParam().hold));
    world.frames(1);
    float offset = GetParam().hold * world.joystick->handleRange;  // pixels, the canvas has scale 1
    EXPECT_FLOAT_EQ(world.controller->Handleposition, offset);
    // The joystick rests at 250 on a canvas 960 wide. The expected value goes through the same
    // function with the same inputs, so it can be compared exactly; the formula itself is covered
    // by the test above.
    EXPECT_EQ(world.controller->movement, joystickMovement(250 + offset, 250, 960));
    EXPECT_FLOAT_EQ(world.body->velocity().x, world.controller->movement * 10);
    EXPECT_EQ(world.player->transform().localScale(), (Vec3{GetParam().scaleX, PlayerController::facingScale, 0}));
    // The animator gets the speed without its sign, so walking left counts as movement just like
    // walking right.
    EXPECT_FLOAT_EQ(world.animator->getFloat("Speed"), std::fabs(world.body->velocity().x));
    EXPECT_TRUE(world.animator->getBool("OnGround"));
}

INSTANTIATE_TEST_SUITE_P(Handle, Walking,
                         ::testing::Values(WalkCase{1, PlayerController::facingScale},
                                           WalkCase{0.5f, PlayerController::facingScale},
                                           WalkCase{-1, -PlayerController::facingScale},
                                           WalkCase{0, -PlayerController::facingScale}));  // at rest: facing stays

TEST(Walking, PlaysTheWalkSoundOnlyOnGroundWhileTimeRuns) {
    PlayerWorld world;
    world.joystick->hold(1);
    world.frames(1);
    EXPECT_TRUE(world.walk->isPlaying());
    // Stopped by hand, with the joystick still held, so that silence after the next frame shows
    // the controller did not start the sound again in the air.
    world.walk->stop();
    world.place({0, 5});  // in the air
    world.frames(1);
    EXPECT_FALSE(world.walk->isPlaying());
}

TEST(Jumping, WorksOnlyFromTheGroundAndKeepsTheHorizontalSpeed) {
    PlayerWorld world;
    world.joystick->hold(1);
    world.frames(1);
    ASSERT_TRUE(world.controller->onGround());
    float vx = world.body->velocity().x;
    world.controller->JumpButtonGetsPressed();
    // The jump replaces the vertical speed and leaves the horizontal one alone. No frame runs in
    // between, so gravity has not yet changed the 10.
    EXPECT_EQ(world.body->velocity(), (Vec2{vx, 10}));
    EXPECT_TRUE(world.jump->isPlaying());
    world.frames(5);  // up in the air now
    ASSERT_FALSE(world.controller->onGround());
    // The second press must change nothing, so the velocity is saved right before it, and the
    // sound is stopped so that a new start would be noticed.
    Vec2 before = world.body->velocity();
    world.jump->stop();
    world.controller->JumpButtonGetsPressed();
    EXPECT_EQ(world.body->velocity(), before);
    EXPECT_FALSE(world.jump->isPlaying());
}

TEST(Jumping, WhilePausedSetsTheVelocityButStartsNoSound) {
    PlayerWorld world;
    world.engine.time().setTimeScale(0);
    // Ground contact is still found in a frame in which no time passes, so the press is accepted
    // while paused.
    world.frames(1);
    world.controller->JumpButtonGetsPressed();
    EXPECT_EQ(world.body->velocity().y, 10);
    EXPECT_FALSE(world.jump->isPlaying());
}

TEST(Wind, SoundsInTheAirAndStopsOnGroundOrWhenPaused) {
    PlayerWorld world;
    world.frames(1);
    EXPECT_FALSE(world.wind->isPlaying());
    world.place({0, 6});
    world.frames(1);
    EXPECT_TRUE(world.wind->isPlaying());
    // The character still hangs in the air here, so the wind falls silent because time stopped,
    // not because of a landing.
    world.engine.time().setTimeScale(0);
    world.frames(1);
    EXPECT_FALSE(world.wind->isPlaying());
    world.engine.time().setTimeScale(1);
    world.frames(80);  // falls back onto the ground
    EXPECT_TRUE(world.controller->onGround());
    EXPECT_FALSE(world.wind->isPlaying());
}

struct DeathCase {
    const char* what;
    Vec2 placeAt;
    float timeScale;
    bool dieSound;
};

class Dying : public ::testing::TestWithParam<DeathCase> {};

// The same checks serve each cause of death: one death counted, the character back at the start,
// and the sound as the row says.
TEST_P(Dying, CountsOneDeathAndSendsTheCharacterBack) {
    const DeathCase& c = GetParam();
    PlayerWorld world;
    world.place(c.placeAt);
    world.engine.time().setTimeScale(c.timeScale);
    // How long a death takes depends on the place, so the loop waits for the count to change. The
    // limit of 100 frames turns a death that does not come into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 100 && shared.PlayerController.Death == 0; ++i) world.frames(1);
    world.frames(1);  // clear of the probes at the respawn point: no second death
    EXPECT_EQ(shared.PlayerController.Death, 1) << c.what;
    EXPECT_NEAR(world.position().x, 0, 0.05f) << c.what;
    EXPECT_NEAR(world.position().y, standY, 0.05f) << c.what;
    EXPECT_EQ(world.die->isPlaying(), c.dieSound) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Causes, Dying, ::testing::Values(
    DeathCase{"on the deadly block", {12, 1.01f}, 1, true},
    DeathCase{"into the fall trigger", {30, -15}, 1, true},
    // The probes still run while paused: the death counts, but no sound starts.
    DeathCase{"on the deadly block while paused", {12, 1.01f}, 0, false}));

TEST(Dying, TheRespawnButtonMovesBackWithoutCountingADeath) {
    PlayerWorld world;
    world.place({3, standY});
    world.controller->RespawnButtonGetsPressed();
    // Read straight after the press without a frame between, so the position is exact; the tests
    // above allow a tolerance because physics has run since.
    EXPECT_EQ(world.position(), (Vec2{0, standY}));
    EXPECT_EQ(shared.PlayerController.Death, 0);
    EXPECT_FALSE(world.die->isPlaying());
}

// Touches the checkpoints in the given order, then falls, and reports where the character respawned.
Vec2 respawnAfter(PlayerWorld& world, std::initializer_list<float> checkpointXs) {
    // Each checkpoint gets two frames so that the touch is noticed before the character is moved
    // on.
    for (float x : checkpointXs) {
        world.place({x, standY});
        world.frames(2);
    }
    world.place({30, -15});
    // Enough frames for the death to be handled and the character to come to rest, so callers
    // compare where it stands and not a moment of the fall.
    world.frames(60);
    return world.position();
}

TEST(Checkpoints, NeverMoveTheRespawnPointBack) {
    PlayerWorld world;
    // The order is first, second, first again. Respawning at 8 shows that going back to the
    // checkpoint at 4 did not count.
    EXPECT_NEAR(respawnAfter(world, {4, 8, 4}).x, 8, 0.05f);
    EXPECT_EQ(world.controller->respawnPoint, (Vec3{8, 1, 0}));
    EXPECT_EQ(world.scene().find("Checkpoint1")->tag(), "Untagged");
    EXPECT_EQ(world.scene().find("Checkpoint2")->tag(), "Untagged");
}

// Skipping the first checkpoint must still take its tag away, or a later walk past 4 could pull
// the respawn point back. The second keeps its tag after this single touch.
TEST(Checkpoints, TheSecondFirstSwitchesOffOnlyTheFirst) {
    PlayerWorld world;
    world.place({8, standY});
    world.frames(2);
    EXPECT_EQ(world.controller->respawnPoint, (Vec3{8, 1, 0}));
    EXPECT_EQ(world.scene().find("Checkpoint1")->tag(), "Untagged");
    EXPECT_EQ(world.scene().find("Checkpoint2")->tag(), "Checkpoint");
}

TEST(Feedback, ADeathBurstsWhereItHappenedAndAtTheRespawnPointAndIsGoneWithinASecond) {
    PlayerWorld world;
    world.frames(10);
    // The baseline: with no pieces alive before the death, those counted afterwards must come from
    // it.
    EXPECT_EQ(world.engine.effects().liveCount(), 0);  // standing about shows nothing
    world.place({12, 1.01f});
    // Stops in the very frame of the death, so the pieces are counted while they are still close
    // to where they burst. The checks use lower bounds and a radius, not an exact number.
    for (int i = 0; i < 100 && shared.PlayerController.Death == 0; ++i) world.frames(1);
    ASSERT_EQ(shared.PlayerController.Death, 1);
    EXPECT_GE(piecesNear(world.engine, {12, 1}, 1), 10);
    EXPECT_GE(piecesNear(world.engine, {0, standY}, 1), 5);
    world.frames(50);
    EXPECT_EQ(world.engine.effects().liveCount(), 0);
    EXPECT_EQ(shared.PlayerController.Death, 1);  // the pieces touch nothing
}

TEST(Feedback, AFlagGivesAFlourishOnceWhenItBecomesTheRespawnPoint) {
    PlayerWorld world;
    world.place({8, standY});
    world.frames(2);
    EXPECT_GE(piecesNear(world.engine, {8, 1.8f}, 1), 10);
    // The first flourish has to be over before the flag is touched again; otherwise its pieces
    // could not be told from those of a second one.
    world.frames(50);
    EXPECT_EQ(world.engine.effects().liveCount(), 0);
    world.place({6, standY});  // off the flag and back on: it is still tagged, but already the respawn point
    world.frames(2);
    world.place({8, standY});
    world.frames(2);
    EXPECT_EQ(world.engine.effects().liveCount(), 0);
}

TEST(Buttons, TheButtonSoundPlaysWhilePausedButDoesNotRestart) {
    PlayerWorld world;
    world.engine.time().setTimeScale(0);
    world.controller->ButtonGetsPressed();
    EXPECT_TRUE(world.click->isPlaying());
    world.frames(1);
    // A restart would set the playback position back to the beginning. No frame runs between this
    // reading and the next, so an untouched sound still reports the same position.
    float into = world.click->time();
    world.controller->ButtonGetsPressed();
    EXPECT_EQ(world.click->time(), into);
}

}  // namespace
}  // namespace zh::game
