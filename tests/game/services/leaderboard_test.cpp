/*
 * Covers the leaderboard object's life as a single instance and the way it passes scores on. The
 * first object becomes the instance, lives in the persistent scene and so outlasts scene changes.
 * Submit takes an operation's name, finds the board of its level and hands the score to the
 * engine's leaderboard service, here a local one in a temporary folder.
 */
#include "game/services/leaderboard.h"

#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

TEST(Leaderboard, TheFirstInstanceStaysAndLaterCopiesRemoveThemselves) {
    RunWorld world;
    // Every visit of "Level 2" brings another Leaderboard object with a child.
    world.builders["Level 2"] = [](Scene& scene) {
        GameObject& copy = scene.create("Leaderboard");
        copy.add<Leaderboard>();
        scene.create("Child", &copy);
    };
    Leaderboard& first = world.add<Leaderboard>("Leaderboard");
    ASSERT_EQ(Leaderboard::instance(), &first);
    // The second visit shows that the rule still holds after one copy has been removed.
    for (int visit = 0; visit < 2; ++visit) {
        world.engine.scenes().loadNow("Level 2");
        world.frames(1);
        EXPECT_EQ(Leaderboard::instance(), &first);
        EXPECT_EQ(world.scene().find("Leaderboard"), nullptr);
        // The child has to go with its parent, or each visit would leave an orphan behind.
        EXPECT_EQ(world.scene().find("Leaderboard/Child"), nullptr);
        world.engine.scenes().loadNow("Start Scene");
    }
    EXPECT_EQ(&first.gameObject().scene(), &world.engine.scenes().persistent());
}

TEST(Leaderboard, AGoneInstanceIsReplacedByTheNextOne) {
    RunWorld world;
    world.add<Leaderboard>("Old").gameObject().destroy();
    // The frame lets the destruction take effect; afterwards the instance is null and the place is
    // free.
    world.frames(1);
    EXPECT_EQ(Leaderboard::instance(), nullptr);
    Leaderboard& next = world.add<Leaderboard>("New");
    EXPECT_EQ(Leaderboard::instance(), &next);
}

TEST(Leaderboard, EachSubmitOperationReachesItsLevelsBoard) {
    testing_support::TempFolder data;
    LocalLeaderboardService service(data.path);
    RunWorld world;
    world.engine.setLeaderboards(&service);
    Leaderboard& board = world.add<Leaderboard>("Leaderboard");
    for (const LevelRow& row : levelTable) EXPECT_TRUE(board.Submit(row.submitOperation, 1000 + row.level));
    EXPECT_TRUE(board.Submit("SubmitScoreToLeaderboardLevel7", 4000));  // a slower run is submitted too
    for (const LevelRow& row : levelTable) {
        EXPECT_EQ(service.best(row.board), 1000 + row.level) << row.board;
        EXPECT_EQ(row.board, "leaderboardlevel" + std::to_string(row.level) + "besttime");
    }
    // The 4000 is counted as a submission, but the best stays 1007 because a lower time wins.
    EXPECT_EQ(service.submissionCount("leaderboardlevel7besttime"), 2);
    EXPECT_FALSE(board.Submit("SubmitScoreToLeaderboardLevel11", 5));
}

TEST(Leaderboard, WithoutAServiceTheScoreIsLostWithAWarning) {
    RunWorld world;
    Leaderboard& board = world.add<Leaderboard>("Leaderboard");
    // True means that the operation's name is known, not that the score was stored.
    EXPECT_TRUE(board.Submit("SubmitScoreToLeaderboardLevel1", 3100));
    EXPECT_TRUE(log().contains("no leaderboard service"));
}

}  // namespace
}  // namespace zh::game::testing
