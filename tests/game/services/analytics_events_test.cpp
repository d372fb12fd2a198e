/*
 * Checks which analytics events the game's handlers produce. The fixture points the engine at a
 * local service that writes into a temporary folder. Handlers are looked up by name in a registry
 * and called, and the written lines are then read back as JSON. One case takes the service away
 * and looks in the log instead.
 */
#include "game/services/analytics_events.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../progress/run_world.h"
#include "game/types.h"
#include "platform/services/local_analytics_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

struct AnalyticsRun : ::testing::Test {
    // Declared before the service, which takes its path, so the folder also outlives it.
    testing_support::TempFolder data;
    LocalAnalyticsService service{data.path};
    RunWorld world;
    Registry registry;
    AnalyticsRun() {
        world.engine.setAnalytics(&service);
        registerGameTypes(registry);
    }
    // Calls a handler the way a button bound to it in a scene would.
    void press(Behaviour& behaviour, const char* type, const char* handler) {
        const HandlerCall* call = registry.handler(type, handler);
        // A failed assertion leaves only this helper; the calling test runs on.
        ASSERT_NE(call, nullptr) << type << "." << handler;
        std::get<std::function<void(Behaviour&)>>(*call)(behaviour);
    }
    std::vector<nlohmann::json> lines() {
        std::vector<nlohmann::json> result;
        std::ifstream in(service.path());
        // One JSON value per line; a file that cannot be opened gives an empty list.
        for (std::string text; std::getline(in, text);) result.push_back(nlohmann::json::parse(text));
        return result;
    }
};

TEST_F(AnalyticsRun, LevelHandlersSendStartAndCompleteWithTheLevelIndex) {
    auto& events = world.add<IsLevelCompleted>("Analytics");
    for (const LevelRow& row : levelTable) {
        press(events, "IsLevelCompleted", std::string(row.triedHandler).c_str());
        press(events, "IsLevelCompleted", std::string(row.completedHandler).c_str());
    }
    auto written = lines();
    ASSERT_EQ(written.size(), 20u);
    for (int level = 1; level <= 10; ++level) {
        // Each level wrote its start and then its completion: level 1 is at 0 and 1, level 10 at
        // 18 and 19.
        const auto& start = written[static_cast<std::size_t>(2 * level - 2)];
        const auto& complete = written[static_cast<std::size_t>(2 * level - 1)];
        EXPECT_EQ(start["event"], "level_start");
        EXPECT_EQ(start["values"], (nlohmann::json{{"level_index", level}}));
        EXPECT_EQ(complete["event"], "level_complete");
        EXPECT_EQ(complete["values"], (nlohmann::json{{"level_index", level}}));
    }
}

TEST_F(AnalyticsRun, Level1FinishedSendsItsEventWithoutValues) {
    auto& custom = world.add<Level1CustomEvent>("Level1Event");
    press(custom, "Level1CustomEvent", "Level1Finished");
    auto written = lines();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(written[0]["event"], "Level1");
    EXPECT_TRUE(written[0]["values"].empty());
}

TEST_F(AnalyticsRun, WithoutAServiceTheEventIsLostWithAWarning) {
    world.engine.setAnalytics(nullptr);
    // Tried is called directly here, without the registry, and has to return normally with no
    // service set.
    world.add<IsLevelCompleted>("Analytics").Tried<7>();
    EXPECT_TRUE(log().contains("the event 'level_start' is lost"));
}

}  // namespace
}  // namespace zh::game::testing
