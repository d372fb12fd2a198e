/*
 * Checks how finished runs become saved records, labels and totals. A run waits in the shared
 * values of a finish class until the keeper's next frame adds it to its records. The keeper writes
 * keys and labels before it adds, so a result shows there one frame later, and many tests run two
 * frames for that reason. Keys from an earlier process must be stored before the keeper is made,
 * because it loads them when it starts. The same code serves two rows, statistics and tries, which
 * differ in the runs they take, the keys they write and the way they carry totals.
 */
#include "game/progress/stats_keeper.h"

#include <gtest/gtest.h>

#include "bind_labels.h"

namespace zh::game::testing {
namespace {

const KeeperRow& statsRow = keeperRows[0];  // StatsController
const KeeperRow& triesRow = keeperRows[1];  // StatsController1

// A finished run of `level` waiting in the finish class that serves it.
void finishRun(int level, int minutes, int seconds, float subSeconds, float totalCoins) {
    // The values go to the class that serves the level, so a run of level 3 waits in class 5.
    // Stats = 1 marks it as waiting, and the keeper puts it back to 0 when it takes the run. A
    // second call for the same level before that overwrites the first run.
    FinishClassValues& v = shared.FinishControllerLevel(classServingLevel(float(level)));
    v.Stats = 1;
    v.MinuteCount2 = minutes;
    v.SecondCount2 = seconds;
    v.MilliCount2 = subSeconds;
    v.TotalCoins = totalCoins;
}

// GoogleTest builds a new fixture for each test, and the RunWorld in it clears the shared values
// and starts with an empty store. The world is declared before the labels because the binder needs
// its scene.
struct Keeper : ::testing::Test {
    RunWorld world;
    LabelBinder labels{world.scene()};
    StatsKeeper* keeper = nullptr;

    // The keeper on the statistics screen, its labels bound, running from the next frame.
    StatsKeeper& make(const KeeperRow& row) {
        // Binds the labels before waking, so the keeper has them on its first frame. It belongs to
        // the object in the scene, and the returned reference lives as long as that object.
        GameObject& o = world.object(std::string(row.className));
        keeper = &o.add<StatsKeeper>(&row);
        keeper->describe(labels);
        world.scene().wake(o);
        return *keeper;
    }
    // Levels count from 1 and the records from 0; at() throws for a level outside the table. The
    // reference is to the keeper's own record, so a test can also write through it.
    Record& level(const KeeperRow& row, int n) { return StatsKeeper::records(row).levels.at(std::size_t(n - 1)); }
    float key(const char* name) { return world.save().GetFloat(name); }
    int intKey(const char* name) { return world.save().GetInt(name); }
};

TEST_F(Keeper, FirstFinishBecomesTheBestTimeAndReachesKeysAndLabelsAFrameLater) {
    make(statsRow);
    world.frames(1);
    finishRun(3, 2, 5, 3.2f, 90);
    shared.PlayerController.Death = 4;
    // This frame takes the run: the marker and the deaths are cleared, but keys and labels still
    // show the state from before it.
    world.frames(1);
    EXPECT_EQ(shared.FinishControllerLevel(5).Stats, 0);  // level 3 is served by class 5
    EXPECT_EQ(shared.PlayerController.Death, 0);
    EXPECT_EQ(intKey("Level3BestTimeMinuteDisplayint"), 0);  // written before this frame's additions
    EXPECT_EQ(labels.text("Level3Finishes"), "0");
    world.frames(1);
    EXPECT_EQ(intKey("Level3BestTimeMinuteDisplayint"), 2);
    EXPECT_EQ(intKey("Level3BestTimeSecondDisplayint"), 5);
    EXPECT_FLOAT_EQ(key("Level3BestTimeMilliDisplayfloat"), 3.2f);
    EXPECT_EQ(key("Level3BestTimeMilliDisplayisSet"), 1);
    EXPECT_EQ(key("Level3MostCoinsfloat"), 90);
    EXPECT_EQ(key("Level3deathsfloat"), 4);
    EXPECT_EQ(key("Level3Finishesfloat"), 1);
    // The label texts carry their own separators, and the last part is rounded to a whole number,
    // so 3.2 reads as 3. Level 4 stays at 0 to show that the run went to level 3 alone.
    for (auto [field, text] : {std::pair{"Level3BestTimeMinuteDisplay", "02:"}, {"Level3BestTimeSecondDisplay", "05."},
                               {"Level3BestTimeMilliDisplay", "3"}, {"Level3MostCoins", "90"},
                               {"Level3deaths", "4"}, {"Level3Finishes", "1"}, {"Level4Finishes", "0"}})
        EXPECT_EQ(labels.text(field), text) << field;
}

TEST_F(Keeper, LoadsTheRecordsOfEarlierProcessesAndKeepsTheBetterTime) {
    world.save().SetInt("Level1BestTimeMinuteDisplayint", 0);
    world.save().SetInt("Level1BestTimeSecondDisplayint", 31);
    world.save().SetFloat("Level1BestTimeMilliDisplayisSet", 1);
    world.save().SetFloat("Level1MostCoinsfloat", 76);
    world.save().SetFloat("Level1Finishesfloat", 2);
    world.save().SetFloat("CoinsCollectedTotalfloat", 500);
    make(statsRow);
    world.frames(1);
    EXPECT_EQ(shared.StatsController.CoinsCollectedTotalfloat, 500);
    // Loses on both counts, 40 s against 31 and 60 coins against 76, yet still raises the finishes
    // from 2 to 3.
    finishRun(1, 0, 40, 0, 60);  // slower and poorer
    world.frames(2);
    EXPECT_EQ(intKey("Level1BestTimeSecondDisplayint"), 31);
    EXPECT_EQ(key("Level1MostCoinsfloat"), 76);
    EXPECT_EQ(key("Level1Finishesfloat"), 3);
    EXPECT_EQ(labels.text("CoinsCollectedTotal"), "500");
}

// Every level's records come from the class that serves it; the deaths waiting in Death go to the
// first level added in the frame.
TEST_F(Keeper, EachLevelTakesItsRunFromTheClassServingItAndDeathsGoToTheFirst) {
    make(statsRow);
    world.frames(1);
    // Each level gets its own numbers, n minutes and 10 times n coins, so a run credited to the
    // wrong level shows up.
    for (int n = 1; n <= levelCount; ++n) finishRun(n, n, 0, 0, float(10 * n));
    shared.PlayerController.Death = 3;
    world.frames(1);
    for (int n = 1; n <= levelCount; ++n) {
        EXPECT_EQ(level(statsRow, n).best.minutes, n) << "level " << n;
        EXPECT_EQ(level(statsRow, n).MostCoins, 10 * n) << "level " << n;
        EXPECT_EQ(level(statsRow, n).counter, n == 1 ? 3 : 0) << "level " << n;
    }
    // Level 2 comes before level 7, so it takes all 5 deaths and leaves none. The time of 1:00
    // also beats its stored 2:00.
    finishRun(2, 1, 0, 0, 0);
    finishRun(7, 1, 0, 0, 0);
    shared.PlayerController.Death = 5;
    world.frames(1);
    EXPECT_EQ(level(statsRow, 2).counter, 5);
    EXPECT_EQ(level(statsRow, 7).counter, 0);
}

TEST_F(Keeper, PauseMenuHandlersMarkTheDeathsOfTheirLevel) {
    make(statsRow);
    world.frames(1);
    shared.PlayerController.Death = 3;
    // A flag, not a count: setting it again changes nothing, and the keeper clears it together
    // with Death after adding the 3 deaths.
    shared.StatsMenuDeath.Level(4) = 1;
    shared.StatsMenuDeath.Level(4) = 1;  // pressed twice: the deaths still count once
    world.frames(1);
    EXPECT_EQ(level(statsRow, 4).counter, 3);
    EXPECT_EQ(shared.PlayerController.Death, 0);
    EXPECT_EQ(shared.StatsMenuDeath.Level(4), 0);
}

TEST_F(Keeper, ARunFinishedWithTheVideoFlagUpKeepsTheMostCoins) {
    make(statsRow);
    world.frames(1);
    finishRun(6, 3, 0, 0, 1000);
    // Only the coins are held back by this flag. The 1000 coins do not become the record, while
    // the time, the finish and the 2 deaths are recorded as usual.
    shared.RewardedAddManager1.WatchedViedeo = 1;
    shared.PlayerController.Death = 2;
    world.frames(1);
    EXPECT_EQ(level(statsRow, 6).MostCoins, 0);
    EXPECT_EQ(level(statsRow, 6).best.minutes, 3);
    EXPECT_EQ(level(statsRow, 6).Finishes, 1);
    EXPECT_EQ(level(statsRow, 6).counter, 2);
}

TEST_F(Keeper, AnOddBestTimeFlagFreezesTheTimeButNotTheCounts) {
    // A flag of 2 is neither unset nor set, so the run of 1:00 does not replace the stored 9
    // minutes. The flag itself must survive being loaded and written back.
    world.save().SetFloat("Level5BestTimeMilliDisplayisSet", 2);
    world.save().SetInt("Level5BestTimeMinuteDisplayint", 9);
    make(statsRow);
    world.frames(1);
    finishRun(5, 1, 0, 0, 10);
    world.frames(2);
    EXPECT_EQ(intKey("Level5BestTimeMinuteDisplayint"), 9);
    EXPECT_EQ(key("Level5BestTimeMilliDisplayisSet"), 2);
    EXPECT_EQ(key("Level5Finishesfloat"), 1);
}

TEST_F(Keeper, TotalsAreSummedOnRequestAndCarriedOverTheNextFrames) {
    make(statsRow);
    world.frames(1);  // loaded: now the records as two finished levels left them
    level(statsRow, 1).best = {1, 30, 4.0f, 1};
    level(statsRow, 2).best = {2, 45, 7.0f, 1};
    level(statsRow, 1).MostCoins = 76, level(statsRow, 2).MostCoins = 24;
    level(statsRow, 1).counter = 3, level(statsRow, 9).counter = 1;
    level(statsRow, 2).Finishes = 2;
    // Sums at once without a frame: 1 + 2 minutes, 30 + 45 seconds, 4 + 7 sub-seconds. Nothing is
    // carried yet, so the total first holds 3:75 and 11.
    keeper->StatsButtonGetsPressed();
    const BestTime& total = StatsKeeper::records(statsRow).total.best;
    EXPECT_EQ(total.minutes, 3);
    EXPECT_EQ(total.seconds, 75);
    EXPECT_FLOAT_EQ(total.subSeconds, 11.0f);
    world.frames(1);
    // Each part is written after taking the carry from the part below and before passing on its
    // own. The 11 is shown, then gives one second and keeps 2; the seconds show 76, then give one
    // minute and keep 16; the minutes show 4.
    EXPECT_EQ(labels.text("TotalBestTimeMilliDisplay"), "11");  // written before the carry
    EXPECT_EQ(labels.text("TotalBestTimeSecondDisplay"), "76.");
    EXPECT_EQ(labels.text("TotalBestTimeMinuteDisplay"), "04:");
    world.frames(1);
    EXPECT_EQ(labels.text("TotalBestTimeMilliDisplay"), "2");
    EXPECT_EQ(labels.text("TotalBestTimeSecondDisplay"), "16.");
    EXPECT_EQ(labels.text("TotalBestTimeMinuteDisplay"), "04:");
    EXPECT_EQ(labels.text("TotalMostCoins"), "100");
    EXPECT_EQ(labels.text("Totaldeaths"), "4");
    EXPECT_EQ(labels.text("TotalFinishes"), "2");
    EXPECT_EQ(intKey("TotalBestTimeSecondDisplayint"), 16);
}

// 56 floats and 22 integers for the statistics keeper; 55 floats and no integers for the tries
// keeper, which never writes the best-time seconds and minutes.
TEST_F(Keeper, EachKeeperWritesItsOwnKeysEveryFrame) {
    for (const KeeperRow* row : {&statsRow, &triesRow}) {
        // Hides the fixture's world, so each keeper starts with an empty store and the entries
        // counted below are its own.
        RunWorld fresh;
        LabelBinder bound{fresh.scene()};
        GameObject& o = fresh.object("Keeper");
        o.add<StatsKeeper>(row).describe(bound);
        fresh.scene().wake(o);
        fresh.frames(1);
        int floats = 0, integers = 0;
        for (const auto& [name, value] : fresh.store->entries())
            (value.kind == ValueKind::integer ? integers : floats) += 1;
        EXPECT_EQ(floats, row == &statsRow ? 56 : 55) << row->className;
        // The 22 integers are minutes and seconds for ten levels and the total.
        EXPECT_EQ(integers, row == &statsRow ? 22 : 0) << row->className;
        EXPECT_EQ(bound.labels.count("CoinsCollectedTotal"), row == &statsRow ? 1u : 0u);
        EXPECT_EQ(bound.labels.count("Level1Tries"), row == &triesRow ? 1u : 0u);
    }
}

TEST_F(Keeper, TheTriesKeeperCountsLevel1EntriesAndAddsOnlyLevel1Runs) {
    // The other levels' tries are loaded and written back unchanged; only level 1 is counted up
    // here.
    world.save().SetFloat("Level4Triesfloat", 6);
    make(triesRow);
    world.frames(1);
    shared.LevelLoadManager.Level1GetsLoad = 1;  // two presses before the keeper runs count once
    finishRun(1, 0, 45, 1, 55);
    finishRun(2, 1, 0, 0, 10);
    shared.PlayerController.Death = 3;
    world.frames(2);
    EXPECT_EQ(key("Level1Triesfloat"), 1);
    EXPECT_EQ(key("Level4Triesfloat"), 6);
    // Both keepers use the same key names for finishes and coins, so a renamed key affects both.
    EXPECT_EQ(key("Level1Finishesfloat"), 1);
    EXPECT_EQ(key("Level1MostCoinsfloat"), 55);
    EXPECT_EQ(shared.LevelLoadManager.Level1GetsLoad, 0);
    // This keeper must leave the run of level 2 and the deaths alone. Clearing them would lose
    // them before the statistics keeper could add them.
    EXPECT_EQ(shared.FinishControllerLevel(2).Stats, 1);  // left for the statistics keeper
    EXPECT_EQ(shared.PlayerController.Death, 3);
    EXPECT_EQ(labels.text("Level1Tries"), "1");
}

// The tries keeper's total time is floats and drops the excess at each carry.
TEST_F(Keeper, TheTriesKeepersTotalTimeDropsTheExcess) {
    // Values just short of a double carry: 12.5 sub-seconds raise 59 seconds to 60, which in turn
    // raise 7 minutes to 8. The part that overflowed restarts at 0 instead of keeping the rest, so
    // 12.5 becomes 0 where the statistics keeper turns 11 into 2.
    world.save().SetInt("TotalBestTimeSecondDisplayint", 59);
    world.save().SetInt("TotalBestTimeMinuteDisplayint", 7);
    world.save().SetFloat("TotalBestTimeMilliDisplayfloat", 12.5f);
    make(triesRow);
    world.frames(1);
    EXPECT_EQ(labels.text("TotalBestTimeSecondDisplay"), "60.");
    EXPECT_EQ(labels.text("TotalBestTimeMinuteDisplay"), "08:");
    world.frames(1);
    EXPECT_EQ(labels.text("TotalBestTimeMilliDisplay"), "0");
    EXPECT_EQ(labels.text("TotalBestTimeSecondDisplay"), "00.");
    EXPECT_EQ(labels.text("TotalBestTimeMinuteDisplay"), "08:");
}

}  // namespace
}  // namespace zh::game::testing
