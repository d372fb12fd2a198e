#include <gtest/gtest.h>

#include "finish_line.h"

namespace zh::game::testing {
namespace {

struct RewardCase {
    int level;
    int minutes, seconds;
    float subSeconds, coins;
    const char *time, *complete, *coinsPart, *total;
};

// T and C per level, with the classes of levels 3 to 6 swapped about (T 100, 150, 150, 200).
const RewardCase rewardCases[] = {
    {1, 0, 31, 4, 7, "+19", "+50", "+7", "+76"},  // the worked example
    {1, 1, 5, 0, 2, "+0", "+50", "+2", "+52"},    // 50 - 5 - 60 < 0
    {1, 0, 42, 8.9f, 0, "+8", "+50", "+0", "+58"},  // the sub-second count plays no part
    {2, 0, 30, 0, 3, "+50", "+60", "+3", "+113"},
    {3, 1, 0, 0, 0, "+40", "+100", "+0", "+140"},
    {4, 2, 0, 0, 0, "+30", "+150", "+0", "+180"},
    {5, 1, 30, 0, 1, "+60", "+150", "+1", "+211"},
    {6, 3, 0, 0, 0, "+20", "+200", "+0", "+220"},
    {7, 4, 0, 0, 0, "+10", "+250", "+0", "+260"},
    {8, 0, 50, 0, 0, "+150", "+250", "+0", "+400"},
    {9, 8, 0, 0, 4, "+20", "+400", "+4", "+424"},
    {10, 12, 30, 0, 0, "+450", "+1000", "+0", "+1450"},
};

TEST(FinishRewards, EveryLevelPaysItsTimeBonusCompletionBonusAndCoins) {
    for (const RewardCase& c : rewardCases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " at " << c.minutes << ":" << c.seconds);
        RunWorld world;
        FinishLine f = makeFinishLine(world.scene(), c.level);
        world.scene().wakeAll();
        world.save().SetFloat("Coins", 100);  // a saved balance: the reward adds to it
        world.frames(1);
        setRun(c.minutes, c.seconds, c.subSeconds, c.coins);
        f.reach();
        world.frames(2);  // the panel shows the parts worked out in the frame before
        EXPECT_EQ(RunWorld::text(f.time), c.time);
        EXPECT_EQ(RunWorld::text(f.complete), c.complete);
        EXPECT_EQ(RunWorld::text(f.coins), c.coinsPart);
        EXPECT_EQ(RunWorld::text(f.total), c.total);

        f.finish->MenuButtonGetsPressed();
        float total = std::stof(std::string(c.total).substr(1));
        EXPECT_EQ(world.save().GetFloat("Coins"), 100 + total);
        EXPECT_EQ(world.save().GetFloat("CoinsCollectedTotalfloat"), total);
    }
}

TEST(FinishRewards, AWatchedVideoShowsAndPaysFiveTimesEachPart) {
    RunWorld world;
    FinishLine f = makeFinishLine(world.scene(), 1);
    world.scene().wakeAll();
    setRun(0, 31, 0, 7);
    f.reach();
    auto& x5 = shared.RewardedAddManager1.x5(1);
    x5 = {95, 250, 35};  // what the video behaviour keeps: five times the base parts
    shared.RewardedAddManager1.WatchedViedeo = 1;
    world.frames(2);
    EXPECT_EQ(RunWorld::text(f.time), "+95");
    EXPECT_EQ(RunWorld::text(f.complete), "+250");
    EXPECT_EQ(RunWorld::text(f.coins), "+35");
    EXPECT_EQ(RunWorld::text(f.total), "+380");
    f.finish->MenuButtonGetsPressed();
    EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, 380);
    EXPECT_EQ(shared.RewardedAddManager1.WatchedViedeo, 0);
    world.frames(2);  // back to the base parts once the flag is cleared
    EXPECT_EQ(RunWorld::text(f.total), "+76");
}

// A double tap on the menu button must not pay twice; the next finish pays again.
TEST(FinishRewards, EachFinishPaysItsRewardOnce) {
    RunWorld world;
    FinishLine f = makeFinishLine(world.scene(), 1);
    world.scene().wakeAll();
    f.finish->MenuButtonGetsPressed();  // before any finish: nothing to pay
    EXPECT_EQ(world.save().GetFloat("Coins"), 0);
    setRun(0, 31, 0, 7);
    f.reach();
    world.frames(2);
    f.finish->MenuButtonGetsPressed();
    f.finish->MenuButtonGetsPressed();
    EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, 76);
    EXPECT_EQ(shared.StatsController.CoinsCollectedTotalfloat, 76);
    f.reach();
    world.frames(2);
    f.finish->MenuButtonGetsPressed();
    EXPECT_EQ(world.save().GetFloat("Coins"), 152);
    EXPECT_EQ(world.save().GetFloat("CoinsCollectedTotalfloat"), 152);
}

TEST(FinishStep, StopsTimeShowsThePanelAndHidesTheControls) {
    RunWorld world;
    FinishLine f = makeFinishLine(world.scene(), 2);
    world.scene().wakeAll();
    world.frames(1);
    GameObject& other = world.object("Crate");
    f.touch(other);  // only the character finishes
    EXPECT_EQ(world.engine.time().timeScale(), 1);
    EXPECT_FALSE(RunWorld::shown(f.panel));
    EXPECT_EQ(f.finish->values().Stats, 0);

    f.reach();
    EXPECT_EQ(world.engine.time().timeScale(), 0);
    EXPECT_TRUE(RunWorld::shown(f.panel));
    for (const auto* hidden : {&f.joystick, &f.jumpButton, &f.pauseButton, &f.coinScore, &f.coinScore2})
        EXPECT_FALSE(RunWorld::shown(*hidden)) << (*hidden)->name();
    EXPECT_EQ(f.finish->values().Stats, 1);
    EXPECT_EQ(f.finish->values().unlockMarker, 1);
}

struct ClockCase {
    int minutes, seconds;
    float subSeconds;
    const char *minuteText, *secondText, *subSecondText;
};

// The finished panel's clock, two frames after the finish: the sub-second label is written before
// the carry, the seconds before the seconds wrap.
const ClockCase clockCases[] = {
    {3, 7, 4.2f, "03:", "07.", "4"},
    {100, 0, 0, "100:", "00.", "0"},
    {0, 59, 9, "01:", "00.", "0"},  // 9 ninths carry into a second, 60 seconds into a minute
};

TEST(FinishPanel, ShowsTheRunTimeWithCarries) {
    for (const ClockCase& c : clockCases) {
        RunWorld world;
        FinishLine f = makeFinishLine(world.scene(), 1);
        world.scene().wakeAll();
        setRun(c.minutes, c.seconds, c.subSeconds, 0);
        f.reach();
        world.frames(2);
        EXPECT_EQ(RunWorld::text(f.minutes), c.minuteText);
        EXPECT_EQ(RunWorld::text(f.seconds), c.secondText);
        EXPECT_EQ(RunWorld::text(f.subSeconds), c.subSecondText);
    }
}

TEST(FinishPanel, VideoButtonFollowsButton2) {
    RunWorld world;
    FinishLine f = makeFinishLine(world.scene(), 1);
    world.scene().wakeAll();
    const std::pair<float, bool> steps[] = {{1, true}, {0, false}, {2, false}, {1, true}, {0.5f, true}};
    for (auto [button2, shown] : steps) {
        shared.RewardedAddManager1.Button2 = button2;
        world.frames(1);
        EXPECT_EQ(RunWorld::shown(f.videoButton), shown) << "Button2 " << button2;
    }
}

}  // namespace
}  // namespace zh::game::testing
