/*
 * Runs short automation scripts against a small level and checks the verbs that addGameVerbs gives
 * to a ScriptRunner. The text is parsed into lines and run on the world's engine, and run hands
 * back a failure or nothing. The parameterised test wants only the verdict on a single line, while
 * the next one looks at the movement and touch that a script leaves behind. The last test uses no
 * script: it steps a PlayerController that has none of its references set.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/automation/game_verbs.h"
#include "player_world.h"

namespace zh::game {
namespace {

using testing::PlayerWorld;

struct VerbCase {
    const char* line;
    // The verdict of run alone: a line expected to fail, such as "joystick sideways", must still
    // parse and get through check.
    bool passes;
};

// Each line runs alone on a fresh small level, just after it settled.
class GameVerb : public ::testing::TestWithParam<VerbCase> {};

TEST_P(GameVerb, PassesOrFailsAsTheLevelIs) {
    PlayerWorld world;
    ScriptRunner runner;
    addGameVerbs(runner);
    std::optional<ScriptError> error;
    auto lines = parseScript(GetParam().line, error);
    ASSERT_FALSE(error);
    ASSERT_FALSE(runner.check(lines)) << GetParam().line;
    std::ostringstream out;
    ScriptContext context{world.engine, 1.0f / 60, out};
    auto failure = runner.run(context, lines);
    // An empty result means success, hence the negation; the message is read only when there is a
    // failure.
    EXPECT_EQ(!failure, GetParam().passes) << GetParam().line << ": " << (failure ? failure->message : "passed");
}

// Pairs such as gravity -9.81 and -10 show that a query can fail as well as pass. Nowhere and
// Canvas must fail even against a velocity of 0 0, so that a target without an answer is not taken
// for one at rest.
INSTANTIATE_TEST_SUITE_P(Lines, GameVerb, ::testing::Values(
    VerbCase{"expect shared PlayerController.Death 0", true}, VerbCase{"expect shared PlayerController.Death 1", false},
    VerbCase{"expect shared Nobody.Value 0", false},
    VerbCase{"expect gravity -9.81", true}, VerbCase{"expect gravity -10", false},
    VerbCase{"expect velocity Player 0 0 0.05", true}, VerbCase{"expect velocity Player 3 0", false},
    VerbCase{"expect velocity Nowhere 0 0", false}, VerbCase{"expect velocity Canvas 0 0", false},
    VerbCase{"expect facing Player right", true}, VerbCase{"expect facing Player left", false},
    VerbCase{"expect facing Player up", false},
    VerbCase{"expect parent Player none", true}, VerbCase{"expect parent Canvas/Joystick Canvas", true},
    VerbCase{"expect parent Player Canvas", false},
    VerbCase{"expect playing Player no", true}, VerbCase{"expect playing Player yes", false},
    VerbCase{"expect playing Canvas no", false},
    VerbCase{"expect offset Canvas/Joystick/Handle Canvas/Joystick 0 0", true},
    VerbCase{"expect offset Canvas/Joystick/Handle Canvas/Joystick 5 0", false},
    VerbCase{"joystick 1", true}, VerbCase{"joystick sideways", false}, VerbCase{"joystick release", true},
    VerbCase{"jump", false},  // no object named JumpButton here
    VerbCase{"touch 0.9 0.5", true}, VerbCase{"release", true}));

TEST(GameVerbs, HoldingTheJoystickAndTouchingDriveTheLevel) {
    PlayerWorld world;
    ScriptRunner runner;
    addGameVerbs(runner);
    std::optional<ScriptError> error;
    auto lines = parseScript("joystick -1\ntouch 0.25 0.75\n", error);
    std::ostringstream out;
    ScriptContext context{world.engine, 1.0f / 60, out};
    ASSERT_FALSE(runner.run(context, lines));
    // The script has ended by now, so the joystick must stay held through these frames for the
    // body to move left.
    world.frames(2);
    EXPECT_LT(world.body->velocity().x, 0);
    ASSERT_EQ(world.engine.input().touches().size(), 1u);
    // 480 is 0.25 of 1920 and 810 is 0.75 of 1080.
    EXPECT_EQ(world.engine.input().touches()[0].position, (Vec2{480, 810}));
}

TEST(PlayerController, RunsWithoutAnyReferenceSet) {
    // The shared values outlive a single test, so a Death left at 1 by an earlier one would spoil
    // the last check.
    shared = {};
    testing::LevelWorld world;
    GameObject& player = world.object("Player");
    auto& body = player.add<RigidBody>();
    player.add<BoxCollider>();
    player.add<PlayerController>();
    world.frames(10);
    EXPECT_EQ(body.velocity().x, 0);  // no joystick: no input, and no endless speed from a canvas at 0
    EXPECT_EQ(shared.PlayerController.Death, 0);
}

}  // namespace
}  // namespace zh::game
