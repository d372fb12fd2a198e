/*
 * Checks coins and the fall trigger in a running world. Coins share one score text and the count
 * in `shared`; a touch by the player raises the count, updates the text, plays a sound, throws a
 * sparkle and hides the coin. The first frame matters: coins zero the count and report a faulty
 * setup in it, so tests create and change coins before it and move the player afterwards.
 */
#include <gtest/gtest.h>

#include "game/level/coin_collecter.h"
#include "game/level/fall_detector.h"
#include "platform/core/log.h"
#include "player_world.h"

namespace zh::game {
namespace {

using testing::PlayerWorld;
using testing::standY;

class Coins : public ::testing::Test {
protected:
    Coins() {
        score = &world.object("CoinText");
        score->add<Text>().setText("0");
    }
    // CoinObject is what the pickup hides. It refers to the coin itself here, so a taken coin goes
    // inactive together with its trigger.
    GameObject& coin(std::string name, Vec2 at) {
        GameObject& c = world.trigger(std::move(name), at, {0.5f, 0.5f}, "Coin");
        auto& collect = c.add<CoinCollecter>();
        collect.Score = score->ref();
        collect.CoinClip = "coin";
        collect.CoinObject = c.ref();
        return c;
    }
    PlayerWorld world;
    GameObject* score = nullptr;
};

TEST_F(Coins, TwoTouchedInOneStepCountTwoAndEachIsHiddenWithItsSound) {
    shared.CoinCollecter.CoinScore = 5;  // left over from another run
    GameObject& a = coin("Coin A", {20, standY});
    GameObject& b = coin("Coin B", {20.3f, standY});
    world.frames(1);
    EXPECT_EQ(shared.CoinCollecter.CoinScore, 0);  // every coin zeroes the count before its first frame
    // Leaves only the pickup sounds in the record, so that its size can be compared with 2.
    world.engine.audio().clearRecentOneShots();
    // Midway between the coins at 20 and 20.3, so a single step touches both. Neither pickup may
    // overwrite the count of the other.
    world.place({20.15f, standY});
    world.frames(1);
    EXPECT_EQ(shared.CoinCollecter.CoinScore, 2);
    EXPECT_EQ(shared.CoinCollecter.Coin, "2");
    EXPECT_EQ(score->get<Text>()->text(), "2");
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    const auto& sounds = world.engine.audio().recentOneShots();
    ASSERT_EQ(sounds.size(), 2u);
    for (const OneShotRecord& sound : sounds) EXPECT_EQ(sound.clip, "coin");
    EXPECT_GE(testing::piecesNear(world.engine, {20, standY}, 0.6f), 9);  // a sparkle where each was
    EXPECT_GE(testing::piecesNear(world.engine, {20.3f, standY}, 0.6f), 9);
    world.frames(30);  // hidden coins cannot count again
    EXPECT_EQ(shared.CoinCollecter.CoinScore, 2);
    EXPECT_EQ(world.engine.effects().liveCount(), 0);  // the sparkle is over
}

TEST_F(Coins, OnlyThePlayerPicksThemUp) {
    coin("Coin", {20, 3});
    // The crate has a body and a collider and starts 2 units above the coin, so it really does
    // pass through the trigger; what it lacks is being the player.
    GameObject& crate = world.object("Crate", {20, 5, 0});
    crate.add<RigidBody>();
    crate.add<BoxCollider>().setSize({0.5f, 0.5f});
    world.frames(60);  // the crate falls through the coin
    EXPECT_EQ(shared.CoinCollecter.CoinScore, 0);
    EXPECT_EQ(score->get<Text>()->text(), "0");
}

// A coin that nothing hides once taken would count at every touch: the scene's author hears of it.
TEST_F(Coins, ACoinWithNothingToHideIsReported) {
    coin("Good Coin", {20, standY});
    // Cleared after coin() has set it but before the first frame, in which the check runs. The
    // good coin is the control: its name must not appear in the log.
    coin("Bare Coin", {24, standY}).get<CoinCollecter>()->CoinObject = {};
    log().clear();
    world.frames(1);
    EXPECT_TRUE(log().contains("Coin 'Bare Coin' has no CoinObject"));
    EXPECT_FALSE(log().contains("Good Coin"));
}

TEST(FallTrigger, SlidesUnderTheCameraAtItsOwnHeight) {
    testing::LevelWorld world;
    GameObject& camera = world.object("Camera", {5, 3, -10});
    GameObject& fall = world.object("Fall", {0, -20, 4});
    fall.add<FallDetector>().Camera = camera.ref();
    world.frames(1);
    // x comes from the camera, y stays its own and z becomes 0, whatever the 4 it started with or
    // the camera's -10. The values are taken over, not summed up, so exact equality holds.
    EXPECT_EQ(fall.transform().position(), (Vec3{5, -20, 0}));
}

}  // namespace
}  // namespace zh::game
