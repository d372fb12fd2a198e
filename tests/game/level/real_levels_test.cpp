// Every level scene of the game's content carries what its row of the level table names: its
// finish and gravity classes, a leaderboard of its own for a session that starts in the level, relays that send its own completion event and mark its own deaths,
// two checkpoints the player knows, coins that hide themselves, spikes and the fall trigger.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../progress/run_world.h"
#include "game/level/coin_collecter.h"
#include "game/state/level_table.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/platform_types.h"
#include "platform/services/local_analytics_service.h"
#include "platform/ui/event_relay.h"
#include "tests/support/temp_folder.h"

namespace zh::game {
inline void PrintTo(const LevelRow& row, std::ostream* out) { *out << row.scene; }
}  // namespace zh::game

namespace zh::game::testing {
namespace {

const std::filesystem::path contentFolder = std::filesystem::path(ZH_SOURCE_DIR) / "content";

struct RealLevels : ::testing::TestWithParam<LevelRow> {
    testing_support::TempFolder data;
    LocalAnalyticsService analytics{data.path};
    Registry registry;
    std::unique_ptr<ContentLibrary> content;  // outlives the world, whose scenes it built
    RunWorld world;

    void SetUp() override {
        registerPlatformTypes(registry);
        registerGameTypes(registry);
        content = std::make_unique<ContentLibrary>(contentFolder, registry);
        std::string error;
        ASSERT_TRUE(content->open(error)) << error;
        content->attach(world.engine);
        world.engine.setAnalytics(&analytics);
        if (!std::filesystem::exists(content->sceneFile(GetParam().scene)))
            GTEST_SKIP() << GetParam().scene << " is not written yet";
        ASSERT_TRUE(world.engine.scenes().loadNow(std::string(GetParam().scene))) << world.engine.scenes().lastError();
    }
    GameObject* find(const char* path) { return world.engine.scenes().find(path); }
    bool carries(const char* path, std::string_view type) {
        GameObject* object = find(path);
        if (!object) return false;
        for (const auto& c : object->components())
            if (c->typeName() == type) return true;
        return false;
    }
    void invoke(const char* relay) {
        GameObject* object = find(relay);
        ASSERT_NE(object, nullptr) << relay;
        object->get<EventRelay>()->Invoke();
    }
};

TEST_P(RealLevels, CarriesTheClassesOfItsRowAndALeaderboard) {
    const LevelRow& row = GetParam();
    EXPECT_TRUE(carries("Finish", finishClassRow(row.finishClass).className));
    EXPECT_TRUE(carries("Gravity", row.gravityClass));
    // Entered without the start scene (a session that starts in the level), it still submits.
    EXPECT_NE(shared.Leaderboard.instance.get(), nullptr);
}

TEST_P(RealLevels, ItsRelaysSendItsCompletionAndMarkItsDeaths) {
    const LevelRow& row = GetParam();
    invoke("Level Events/Finished");
    std::ifstream in(analytics.path());
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    auto event = nlohmann::json::parse(line);
    EXPECT_EQ(event["event"], "level_complete");
    EXPECT_EQ(event["values"]["level_index"], row.level);
    invoke("Level Events/Pause Menu");
    for (int level = 1; level <= levelCount; ++level)
        EXPECT_EQ(shared.StatsMenuDeath.Level(level), level == row.level ? 1 : 0) << "level " << level;
}

TEST_P(RealLevels, HasCheckpointsCoinsSpikesAndTheFallTrigger) {
    for (const char* checkpoint : {"Checkpoint 1", "Checkpoint 2"}) {
        ASSERT_NE(find(checkpoint), nullptr) << checkpoint;
        EXPECT_EQ(find(checkpoint)->tag(), "Checkpoint");
    }
    ASSERT_NE(find("Fall"), nullptr);
    EXPECT_EQ(find("Fall")->tag(), "FallDetector");
    int coins = 0;
    int spikes = 0;
    int dieLayer = *content->layers().indexOf("Die");
    std::vector<GameObject*> open = world.scene().roots();
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        for (Transform* child : object->transform().children()) open.push_back(&child->gameObject());
        if (object->layer() == dieLayer) ++spikes;
        if (const CoinCollecter* coin = object->get<CoinCollecter>()) {
            ++coins;
            EXPECT_EQ(coin->CoinObject.get(), object) << object->path() << " hides another coin";
        }
    }
    EXPECT_GE(coins, 2);
    EXPECT_GE(spikes, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, RealLevels, ::testing::ValuesIn(levelTable),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

}  // namespace
}  // namespace zh::game::testing
