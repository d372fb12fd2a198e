#include <gtest/gtest.h>

#include "finish_line.h"
#include "game/level/finished_menu.h"
#include "game/progress/level_select.h"
#include "game/progress/stats_keeper.h"
#include "game/services/leaderboard.h"
#include "game/state/saved_sums.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

struct UnlockCase {
    int level;
    int classNumber;       // FinishControllerLevelK serving the level
    const char* key;       // the unlock marker's key it writes every frame
};

const UnlockCase unlockCases[] = {
    {1, 1, "Level2Unlock"}, {2, 2, "Level3Unlock"}, {3, 5, "Level4Unlock"}, {4, 3, "Level5Unlock"},
    {5, 6, "Level6Unlock"}, {6, 4, "Level7Unlock"}, {7, 7, "Level8Unlock"}, {8, 8, "Level9Unlock"},
    {9, 9, "Level10Unlock"}, {10, 10, "Level10Unlock"},
};

// The key holds the marker of the class now running: 0 from the first frame (the marker lives for
// one process), 1 in the frame after the finish.
TEST(FinishUnlock, EachLevelRaisesTheMarkerOfTheClassServingIt) {
    for (const UnlockCase& c : unlockCases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level);
        RunWorld world;
        world.save().SetFloat(c.key, 1);  // written by an earlier process
        FinishLine f = makeFinishLine(world.scene(), c.level);
        world.scene().wakeAll();
        world.frames(1);
        EXPECT_EQ(world.save().GetFloat(c.key), 0);
        f.reach();
        for (int k = 1; k <= finishClassCount; ++k)
            EXPECT_EQ(shared.FinishControllerLevel(k).unlockMarker, k == c.classNumber ? 1 : 0) << "class " << k;
        world.frames(1);
        EXPECT_EQ(world.save().GetFloat(c.key), 1);
    }
}

TEST(FinishUnlock, LevelsFiveAndTenEarnTheirSpecialCharacter) {
    RunWorld world;
    FinishLine five = makeFinishLine(world.scene(), 5);
    FinishLine ten = makeFinishLine(world.scene(), 10);
    world.scene().wakeAll();
    world.save().SetFloat("Frankenstein3Unlock", 1);
    world.frames(1);
    EXPECT_EQ(world.save().GetFloat("Frankenstein3Unlock"), 0);  // class 10 writes its never-set value
    five.reach();
    EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker2, 1);
    EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker3, 0);
    shared.FrankensteinUnlocker.FrankensteinUnlocker2 = 2;  // the shop has shown it meanwhile
    five.finish->MenuButtonGetsPressed();
    EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker2, 1);
    ten.reach();
    EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker3, 1);
}

// A level scene with its finish line; the persistent Leaderboard comes from "Start Scene".
struct LeaderboardRun : ::testing::Test {
    testing_support::TempFolder data;
    LocalLeaderboardService service{data.path};
    RunWorld world;
    FinishLine line;

    LeaderboardRun() {
        world.engine.setLeaderboards(&service);
        world.builders["Level 1"] = [this](Scene& scene) { line = makeFinishLine(scene, 1); };
        world.add<Leaderboard>("Leaderboard");
    }
    // Enters level 1, plays `frames` frames of 1/50 s and finishes.
    void play(int frames) {
        ASSERT_TRUE(world.engine.scenes().loadNow("Level 1"));
        world.engine.time().setTimeScale(1);
        world.frames(frames, 0.02f);
        line.reach();
        world.engine.scenes().loadNow("Start Scene");
    }
};

// Each play submits its own time in hundredths, not the sum since the game started.
TEST_F(LeaderboardRun, EachFinishSubmitsThatPlaysTime) {
    play(150);
    play(100);
    auto scores = service.top("leaderboardlevel1besttime", 5);
    ASSERT_EQ(scores.size(), 2u);
    // Frames of 1/50 s count 2 hundredths each; the count restarts when the level scene starts.
    EXPECT_EQ(scores[0].score, 200);
    EXPECT_EQ(scores[1].score, 300);
    EXPECT_EQ(service.submissionCount("leaderboardlevel2besttime"), 0);
}

TEST_F(LeaderboardRun, WithoutALeaderboardTheFinishWarnsAndCompletes) {
    Leaderboard::instance()->gameObject().destroy();
    world.frames(1);
    ASSERT_EQ(Leaderboard::instance(), nullptr);
    play(10);
    EXPECT_TRUE(log().contains("FinishControllerLevel1: no Leaderboard object"));
    EXPECT_EQ(shared.FinishControllerLevel(1).Stats, 1);
    EXPECT_EQ(service.submissionCount("leaderboardlevel1besttime"), 0);
}

TEST(FinishedMenu, KeepsTheBalanceAndGoesBackToTheStartSceneStillStopped) {
    RunWorld world;
    world.engine.scenes().loadNow("Level 4");
    FinishedMenu& menu = world.add<FinishedMenu>("FinishedMenuButton");
    world.save().SetFloat("Coins", 300);  // saved; loaded once, then the balance moves on
    coinBalance(world.engine) += 21;
    world.engine.time().setTimeScale(0);
    menu.FromFinishToMenu();
    EXPECT_EQ(world.save().GetFloat("Coins"), 321);
    world.frames(1);
    EXPECT_EQ(world.engine.scenes().active()->name(), "Start Scene");
    EXPECT_EQ(world.engine.time().timeScale(), 0);
}

// The road back from a finish: the start scene's keepers fold the run into the records and open
// the next level. Level 3 is served by FinishControllerLevel5, whose marker opens level 4.
TEST(FinishToStartScene, FinishingLevel3RecordsItAndOpensLevel4) {
    RunWorld world;
    LevelUnlocker2* unlocker = nullptr;
    world.builders["Start Scene"] = [&](Scene& scene) {
        scene.create("Stats").add<StatsKeeper>(&keeperRows[0]);
        unlocker = &scene.create("LevelSelect").add<LevelUnlocker2>();
    };
    FinishLine line;
    world.builders["Level 3"] = [&](Scene& scene) {
        line = makeFinishLine(scene, 3);
        scene.create("MenuButton").add<FinishedMenu>();
    };
    world.engine.scenes().loadNow("Level 3");
    world.frames(1);
    setRun(1, 10, 2, 4);
    finishAndLeave(world, line);
    ASSERT_EQ(world.scene().name(), "Start Scene");
    world.frames(2);
    EXPECT_EQ(unlocker->openFlag(4), 1);
    EXPECT_EQ(unlocker->openFlag(5), 0);
    EXPECT_EQ(world.save().GetFloat("Level4Lockedfloat"), 1);
    EXPECT_EQ(world.save().GetInt("Level3BestTimeMinuteDisplayint"), 1);
    EXPECT_EQ(world.save().GetInt("Level3BestTimeSecondDisplayint"), 10);
    EXPECT_EQ(world.save().GetFloat("Level3Finishesfloat"), 1);
    EXPECT_EQ(world.save().GetFloat("Level3MostCoinsfloat"), 134);  // (100 - 70) + 100 + 4
    EXPECT_EQ(world.save().GetFloat("Coins"), 134);
    EXPECT_EQ(world.save().GetFloat("CoinsCollectedTotalfloat"), 134);
}

}  // namespace
}  // namespace zh::game::testing
