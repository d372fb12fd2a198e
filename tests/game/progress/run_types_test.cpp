// Scene files bind behaviours and handlers by name: each name a scene uses must be registered.
#include <gtest/gtest.h>

#include "../level/finish_line.h"
#include "game/level/finish_controller.h"
#include "game/services/leaderboard.h"
#include "game/types.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game {
namespace {

// A type name as scene files write it, with the complete list of handler names expected on it.
struct TypeHandlers {
    std::string type;
    std::vector<std::string> handlers;
};

// "Level1Tried" ... "Level10Tried" for ("Level", "Tried"), after the names in `before`.
std::vector<std::string> numbered(const char* prefix, const char* suffix, std::vector<std::string> before = {}) {
    // Appends after the names passed in, so nesting two calls joins two series: IsLevelCompleted
    // gets the ten "Tried" names followed by the ten "Completed" names.
    for (int n = 1; n <= levelCount; ++n) before.push_back(prefix + std::to_string(n) + suffix);
    return before;
}

// The expected registrations. An empty handler list means the type must exist but offer no
// handler, and a new handler in the game has to be added here as well.
std::vector<TypeHandlers> runTypes() {
    std::vector<TypeHandlers> types = {
        {"FinishedMenu", {"FromFinishToMenu"}},
        {"PauseMenu", {"Pause", "Resume", "LoadMenu", "QuitGame"}},
        {"Home", {"GoToPauseMenu"}},
        {"Tutorial", {"Tutorial4ButtonGetsPressed"}},
        {"LevelSceneBack", {"BackToStartScene"}},
        {"SceneSwitcher", {}},
        {"StatsController", {"StatsButtonGetsPressed"}},
        {"StatsController1", {}},
        {"StatsChanger", {"Rightbuttongetspressed", "Leftbuttongetspressed"}},
        {"StatsMenuDeath", numbered("Level", "PauseMenuButtonGetsPressed")},
        {"LevelLoadManager", numbered("Level", "")},
        {"LevelUnlocker2", {}},
        {"MainMenu", {"PlayGame", "QuitGame"}},
        {"Leaderboard", {}},
        {"IsLevelCompleted", numbered("Level", "Completed", numbered("Level", "Tried"))},
        {"Level1CustomEvent", {"Level1Finished"}},
    };
    // Adds one entry per finish class, FinishControllerLevel1 up to levelCount, with a single menu
    // handler each.
    for (const std::string& finish : numbered("FinishControllerLevel", ""))
        types.push_back({finish, {"MenuButtonGetsPressed"}});
    return types;
}

TEST(RunTypes, EveryBehaviourAndHandlerIsRegisteredByItsName) {
    Registry registry;
    registerGameTypes(registry);
    for (const auto& [type, handlers] : runTypes()) {
        ASSERT_NE(registry.find(type), nullptr) << type;
        // Comparing the counts catches a handler that is registered but absent from the list,
        // while the lookups below catch one that is listed but absent from the registry.
        EXPECT_EQ(registry.find(type)->handlers.size(), handlers.size()) << type;
        for (const std::string& handler : handlers) EXPECT_NE(registry.handler(type, handler), nullptr) << type << "." << handler;
    }
}

// Each finish class submits to the board of the level it serves, not of its class number.
TEST(RunTypes, EachFinishClassSubmitsToTheLevelItServes) {
    // Creates each finish class by its registered name, checks its class number, then finishes a
    // run on the level that class serves and counts what reached the level's board. The service is
    // set before the Leaderboard object is added, so submissions go to the temporary folder.
    Registry registry;
    registerGameTypes(registry);
    testing_support::TempFolder data;
    LocalLeaderboardService service{data.path};
    testing::RunWorld world;
    world.engine.setLeaderboards(&service);
    world.add<Leaderboard>("Leaderboard");
    for (const FinishClassRow& names : finishClassRows) {
        // This instance is only asked for its row; the run itself is made by the finish line built
        // below for the level.
        auto component = registry.create(names.className);
        auto* finish = dynamic_cast<FinishController*>(component.get());
        ASSERT_NE(finish, nullptr) << names.className;
        EXPECT_EQ(finish->row().classNumber, names.classNumber);
        const LevelRow* board = levelRow(levelServedByClass(names.classNumber));
        ASSERT_NE(board, nullptr) << names.className;
        testing::FinishLine line = testing::makeFinishLine(world.scene(), board->level);
        world.scene().wake(*line.line.get());
        line.reach();
        // Submissions add up over the loop, so a count of 1 also shows that no earlier class has
        // submitted to this board.
        EXPECT_EQ(service.submissionCount(board->board), 1) << names.className;
    }
    // Checked again after all classes have run: a board no class serves would show 0, and one that
    // received a later class's run would show 2.
    for (const LevelRow& board : levelTable) EXPECT_EQ(service.submissionCount(board.board), 1) << board.board;
}

}  // namespace
}  // namespace zh::game
