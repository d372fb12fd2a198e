/*
 * Pins down the tables that tie levels to finish classes, and the state object that keeps values
 * for each class. The first tests look the tables up in both directions and past the ends of their
 * range. The later ones write through the accessors of SharedValues and read back neighbours or
 * the same fields. The last one works on the process-wide `shared` and ends by resetting it, so it
 * leaves no values behind for other tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>

#include "game/state/shared_values.h"

namespace zh::game {
namespace {

// The level each finish class serves, and the marker it raises.
const struct {
    int level;
    int classNumber;
    const char* unlockMarker;
} classOfLevel[] = {
    {1, 1, "Level2Unlock"}, {2, 2, "Level3Unlock"}, {3, 5, "Level4Unlock"}, {4, 3, "Level5Unlock"},
    {5, 6, "Level6Unlock"}, {6, 4, "Level7Unlock"}, {7, 7, "Level8Unlock"}, {8, 8, "Level9Unlock"},
    {9, 9, "Level10Unlock"}, {10, 10, "Level10Unlock"},
};

TEST(FinishClasses, EachLevelIsServedByTheClassOfTheTable) {
    for (const auto& row : classOfLevel) {
        // Level and class number differ for levels 3 to 6, which go to classes 5, 3, 6 and 4. Code
        // that passes one where the other is wanted goes wrong on those four levels only.
        EXPECT_EQ(classServingLevel(static_cast<float>(row.level)), row.classNumber) << "level " << row.level;
        const FinishClassRow& finish = finishClassRow(row.classNumber);
        EXPECT_EQ(finish.classNumber, row.classNumber);
        EXPECT_EQ(levelServedByClass(row.classNumber), row.level);
        EXPECT_EQ(levelRow(row.level)->finishClass, row.classNumber);
        // The name follows the class while the marker follows the level: level 3 is served by
        // FinishControllerLevel5, which raises Level4Unlock.
        EXPECT_EQ(finish.className, "FinishControllerLevel" + std::to_string(row.classNumber));
        EXPECT_EQ(finish.unlockMarker, row.unlockMarker) << finish.className;
    }
}

TEST(FinishClasses, TheThirtyMal5NamesCarryTheClassNumber) {
    std::set<std::string_view> names;
    for (const auto& row : finishClassRows) {
        // Class 1 has no prefix, so it uses plain CoinsForTime2Mal5 where class 5 uses
        // Level5CoinsForTime2Mal5.
        std::string prefix = row.classNumber == 1 ? "" : "Level" + std::to_string(row.classNumber);
        EXPECT_EQ(row.coinsForTime2Mal5, prefix + "CoinsForTime2Mal5");
        EXPECT_EQ(row.coinsForComplete2Mal5, prefix + "CoinsForComplete2Mal5");
        EXPECT_EQ(row.coinScoreFinished2Mal5, prefix + "CoinScoreFinished2Mal5");
        names.insert({row.coinsForTime2Mal5, row.coinsForComplete2Mal5, row.coinScoreFinished2Mal5});
    }
    // Ten classes with three names each, all different. The comparisons in the loop would pass a
    // repeated or missing row; this count does not.
    EXPECT_EQ(names.size(), 30u);
}

TEST(FinishClasses, ALevelThatIsNoWholeNumberFromOneToTenHasNoClass) {
    // The level arrives as a float, and converting NaN, infinity or 1e30 to int is undefined in
    // C++, so the range has to be checked before any conversion. Classes start at 1, which leaves
    // 0 free to mean none.
    for (float level : {0.0f, 11.0f, -1.0f, 2.5f, 1e30f, std::numeric_limits<float>::infinity(),
                        std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(classServingLevel(level), 0) << level;
}

TEST(FinishClasses, ClassNumbersOutsideTheTableThrowInsteadOfReachingOtherMemory) {
    SharedValues values;
    // 0 and 11 are the nearest numbers outside the range 1 to 10.
    for (int k : {0, 11, -3}) {
        EXPECT_THROW(finishClassRow(k), std::out_of_range) << k;
        EXPECT_THROW(values.FinishControllerLevel(k), std::out_of_range) << k;
        EXPECT_THROW(values.RewardedAddManager1.x5(k), std::out_of_range) << k;
        EXPECT_THROW(values.StatsMenuDeath.Level(k), std::out_of_range) << k;
    }
}

// Classes 9 and 10 both name their marker Level10Unlock; each must keep its own.
TEST(SharedValues, EachFinishClassKeepsItsOwnValues) {
    SharedValues values;
    values.FinishControllerLevel(9).unlockMarker = 1;
    values.FinishControllerLevel(6).Stats = 1;
    values.RewardedAddManager1.x5(6).CoinsForTime2Mal5 = 250;
    // Each check reads a neighbour of a class written above. If values were kept under the
    // marker's name, class 10 would read the 1 meant for class 9.
    EXPECT_EQ(values.FinishControllerLevel(10).unlockMarker, 0.0f);
    EXPECT_EQ(values.FinishControllerLevel(5).Stats, 0.0f);
    EXPECT_EQ(values.RewardedAddManager1.x5(5).CoinsForTime2Mal5, 0.0f);
}

TEST(SharedValues, OneAssignmentPutsTheProcessStateBackToItsStart) {
    // The values set here cover plain fields, entries per class, a string, a flag and nested
    // records, so a reset that skips one of these kinds is caught.
    shared.PlayerController.Death = 3;
    shared.LapTimeManager.MinuteCount = 2;
    shared.ShopFlagAfter.CoinsTotal3 = 500;
    shared.StatsMenuDeath.Level(4) = 1;
    shared.RewardedAddManager1.WatchedViedeo = 1;
    shared.RewardedAddManager1.x5(10).CoinScoreFinished2Mal5 = 35;
    shared.FinishControllerLevel(1).TotalString = "76";
    shared.FinishControllerLevel(1).MilliCountInt = 3100;
    shared.ShopCharakter.CharakterNumber = 12;
    shared.PauseMenu.GameIsPaused = true;
    shared.StatsController.records.levels[2].counter = 4;
    shared.StatsController1.records.total.Finishes = 9;
    shared = {};
    EXPECT_EQ(shared.PlayerController.Death, 0.0f);
    EXPECT_EQ(shared.LapTimeManager.MinuteCount, 0);
    EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, 0.0f);
    EXPECT_EQ(shared.StatsMenuDeath.Level(4), 0.0f);
    EXPECT_EQ(shared.RewardedAddManager1.WatchedViedeo, 0.0f);
    EXPECT_EQ(shared.RewardedAddManager1.x5(10).CoinScoreFinished2Mal5, 0.0f);
    EXPECT_EQ(shared.FinishControllerLevel(1).TotalString, "");
    EXPECT_EQ(shared.FinishControllerLevel(1).MilliCountInt, 0);
    EXPECT_EQ(shared.ShopCharakter.CharakterNumber, 0);
    EXPECT_FALSE(shared.PauseMenu.GameIsPaused);
    EXPECT_EQ(shared.StatsController.records.levels[2].counter, 0.0f);
    EXPECT_EQ(shared.StatsController1.records.total.Finishes, 0.0f);
    EXPECT_FALSE(shared.Leaderboard.instance);
}

}  // namespace
}  // namespace zh::game
