/*
 * Checks how an Animator turns named parameters into a sprite name and hands it to the
 * SpriteRenderer beside it. A small controller is registered before the tests run; its chooser
 * maps the parameters to a state index, and the look, state and frame together give the name. Most
 * tests set parameters and call advance() directly, since the choice is made there and not in the
 * setters. One goes through the scene's own updates, and the last checks the registered
 * controllers themselves.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/render/animation_controllers.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace zh {
namespace {

// A walker in three looks, registered as the game registers its own controllers.
constexpr std::string_view walkerLooks[] = {"plain", "striped", "spotted"};
// The order matters, because chooseWalkerState returns an index into this table. Walk has 4
// frames, 10 per second at the reference speed.
constexpr AnimationState walkerStates[] = {{"idle", 2, 2.0f, false}, {"walk", 4, 10.0f, true}, {"jump", 1, 0.0f, false}};
// Being off the ground wins over speed. An OnGround that was never set reads as false, so a fresh
// animator jumps until a test sets it.
int chooseWalkerState(const Animator& a) {
    if (!a.getBool("OnGround")) return 2;
    return a.getFloat("Speed") > 0.05f ? 1 : 0;
}
// Runs while the program's globals are initialised, before main starts the tests, so the
// controller is there for each of them.
const bool walkerAdded = [] {
    addAnimationController({"Walker", "walker", walkerLooks, "Look", walkerStates, chooseWalkerState});
    addAnimationController({"Walker", "other", {}, "", walkerStates, chooseWalkerState});  // a second is ignored
    return true;
}();

struct AnimatorTest : testing::Test, test::RenderFixture {
    // Members are built in this order, after the RenderFixture base that provides the scene; the
    // two components need the player to exist first.
    GameObject& player = scene.create("Player");
    SpriteRenderer& renderer = player.add<SpriteRenderer>();
    Animator& animator = player.add<Animator>();
    AnimatorTest() { animator.controller = "Walker"; }
};

TEST_F(AnimatorTest, ParametersKeepTheirValuesByNameAndKind) {
    EXPECT_EQ(animator.getFloat("Speed"), 0);
    EXPECT_FALSE(animator.getBool("OnGround"));
    EXPECT_EQ(animator.getInteger("Look"), 0);
    animator.setFloat("Speed", 3.5f);
    animator.setBool("OnGround", true);
    animator.setInteger("Look", 12);
    animator.setFloat("Speed", 4.0f);  // overwrites, not appends
    EXPECT_EQ(animator.getFloat("Speed"), 4.0f);
    EXPECT_TRUE(animator.getBool("OnGround"));
    EXPECT_EQ(animator.getInteger("Look"), 12);
    EXPECT_EQ(animator.getFloat("OnGround"), 0) << "kinds are separate";
}

TEST_F(AnimatorTest, SpeedOnGroundAndLookChooseTheSprite) {
    struct Case {
        float speed;
        bool onGround;
        int look;
        const char* sprite;
    };
    const Case cases[] = {
        {0, true, 0, "walker_plain_idle0"},
        {7, true, 0, "walker_plain_walk0"},
        {0.01f, true, 1, "walker_striped_idle0"},
        {7, false, 2, "walker_spotted_jump0"},
        {2, true, 1, "walker_striped_walk0"},
    };
    for (const Case& c : cases) {
        animator.setFloat("Speed", c.speed);
        animator.setBool("OnGround", c.onGround);
        animator.setInteger("Look", c.look);
        // Zero seconds choose the state without moving the frame on. Each row also changes the
        // state from the row before, so its frame is 0.
        animator.advance(0);
        EXPECT_EQ(animator.currentSprite(), c.sprite);
    }
}

TEST_F(AnimatorTest, AnIndexWithNoLookKeepsTheLookShown) {
    animator.setBool("OnGround", true);
    animator.setInteger("Look", 2);
    // Look 2 has to be taken up once before the bad indices come, or there would be no shown look
    // to keep. Three looks make 3 the first index past the end.
    animator.advance(0);
    for (int bad : {3, -1, 1000}) {
        animator.setInteger("Look", bad);
        animator.advance(0.1f);
        EXPECT_EQ(animator.look(), 2) << bad;
    }
}

TEST_F(AnimatorTest, WalkFramesRunWithTimeAndSpeedAndRestartOnAStateChange) {
    animator.setBool("OnGround", true);
    animator.setFloat("Speed", 5);  // the reference speed: 10 frames per second
    struct Step {
        float seconds;
        int frame;
    };
    // At 10 frames per second the position after each step is 0.5, 1.5, 2.5, 3.5, then 4.5, which
    // wraps to 0.5. Starting half a frame in keeps rounding away from the frame borders.
    const Step steps[] = {{0.05f, 0}, {0.1f, 1}, {0.1f, 2}, {0.1f, 3}, {0.1f, 0}, {0, 0}};
    for (const Step& s : steps) {
        animator.advance(s.seconds);
        EXPECT_EQ(animator.frame(), s.frame);
    }
    animator.setFloat("Speed", 10);  // twice the rate
    // From 0.5, a tenth of a second at 20 frames per second adds 2 and gives 2.5, so frame 2. The
    // position carries over when only the speed changes.
    animator.advance(0.1f);
    EXPECT_EQ(animator.frame(), 2);
    animator.setBool("OnGround", false);
    animator.advance(0.1f);
    EXPECT_EQ(animator.currentSprite(), "walker_plain_jump0");
    animator.setBool("OnGround", true);
    animator.advance(0.01f);
    EXPECT_EQ(animator.frame(), 0) << "a new state starts at its first frame";
}

TEST_F(AnimatorTest, StrangeFrameTimesAndSpeedsLeaveAValidFrame) {
    animator.setBool("OnGround", true);
    // NaN and minus infinity fail the test for walking and give idle; 1e30 gives walk and its huge
    // frame rate. One animator goes through all pairs, so a frame position spoilt by one would
    // show in the next. Walk's 4 frames are the upper bound for either state.
    for (float speed : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(), 1e30f}) {
        animator.setFloat("Speed", speed);
        for (float dt : {std::numeric_limits<float>::quiet_NaN(), -1.0f, 1e30f, 0.3f}) {
            animator.advance(dt);
            EXPECT_GE(animator.frame(), 0);
            EXPECT_LT(animator.frame(), 4);
            EXPECT_FALSE(animator.currentSprite().empty());
        }
    }
}

TEST_F(AnimatorTest, TheFrameShowsThroughTheSpriteRendererEachFrame) {
    animator.setBool("OnGround", true);
    animator.setInteger("Look", 1);
    scene.wakeAll();
    // One update must be enough for the renderer to show the chosen sprite.
    scene.runStarts();
    scene.runUpdates();
    EXPECT_EQ(renderer.sprite, "walker_striped_idle0");

    animator.controller = "NoSuchController";
    renderer.sprite = "kept";
    scene.runUpdates();
    EXPECT_EQ(renderer.sprite, "kept") << "an unknown controller leaves the sprite alone";
}

TEST(AnimationControllers, EveryFrameOfEveryLookHasItsOwnName) {
    ASSERT_TRUE(walkerAdded);
    EXPECT_EQ(findAnimationController("Walker")->family, "walker") << "the first registration holds";
    for (const char* name : {"Walker", "Coin"}) {
        const AnimationController* c = findAnimationController(name);
        ASSERT_NE(c, nullptr) << name;
        std::set<std::string> seen;
        // A controller without looks still has one set of frame names, so it counts as one look.
        int looks = std::max<int>(static_cast<int>(c->looks.size()), 1);
        std::size_t expected = 0;
        for (int look = 0; look < looks; ++look)
            for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
                for (int f = 0; f < c->states[s].frames; ++f, ++expected)
                    seen.insert(animationFrameName(*c, look, s, f));
        // The set drops repeats, so a shared name makes it smaller than the count. Walker should
        // give 3 looks × (2 + 4 + 1) frames = 21.
        EXPECT_EQ(seen.size(), expected) << name;
    }
    EXPECT_EQ(findAnimationController("Nope"), nullptr);
}

}  // namespace
}  // namespace zh
