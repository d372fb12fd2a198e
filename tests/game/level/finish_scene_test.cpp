// A start scene and a level written as scene files, bound by the registered names: the level button,
// the tutorial, the finish, the finished panel's menu button (tapped with a double binding) and
// the start scene's keepers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../progress/run_world.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/platform_types.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"
#include "tests/platform/content/content_folder.h"

namespace zh::game::testing {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZH_SOURCE_DIR) + "/tests/game/level/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SceneFiles : ::testing::Test {
    zh::testing::ContentFolder folder;
    Registry registry;
    std::unique_ptr<ContentLibrary> content;  // outlives the world, whose scenes it built
    RunWorld world;

    SceneFiles() {
        folder.writeBuildOrder({{"Start Scene", "start.json"}, {"Level 1", "level1.json"}});
        folder.write("scenes/start.json", fixture("finish_start_scene.json"));
        folder.write("scenes/level1.json", fixture("finish_level_1.json"));
        registerPlatformTypes(registry);
        registerGameTypes(registry);
        content = std::make_unique<ContentLibrary>(folder.path(), registry);
        std::string error;
        EXPECT_TRUE(content->open(error)) << error;
        content->attach(world.engine);
    }
    GameObject& find(const char* path) {
        GameObject* found = world.engine.scenes().find(path);
        EXPECT_NE(found, nullptr) << path;
        return found ? *found : world.object("missing");
    }
    void tap(const char* path) { EXPECT_TRUE(world.engine.ui().click(*find(path).get<Button>())) << path; }
    std::string text(const char* path) { return find(path).get<Text>()->text(); }
};

TEST_F(SceneFiles, ARunFromTheLevelButtonToTheStartSceneAgain) {
    ASSERT_TRUE(world.engine.scenes().loadNow("Start Scene")) << world.engine.scenes().lastError();
    world.frames(1);
    tap("Canvas/Level1Button");
    world.frames(1);
    ASSERT_EQ(world.scene().name(), "Level 1");
    EXPECT_EQ(world.engine.time().timeScale(), 0);  // stopped for the tutorial
    tap("Canvas/TutorialPage4");
    world.frames(60);
    shared.LapTimeManager.SecondCount = 31;  // as the clock of a 31-second run would stand
    shared.CoinCollecter.CoinScore = 7;
    Scene::sendTriggerEnter(find("Finish"), find("Player"));
    world.frames(2);
    EXPECT_EQ(text("Canvas/FinishedPanel/Total"), "+76");
    tap("Canvas/FinishedPanel/MenuButton");
    world.frames(1);
    ASSERT_EQ(world.scene().name(), "Start Scene");
    world.frames(2);
    EXPECT_EQ(world.save().GetFloat("Coins"), 76);
    EXPECT_EQ(world.save().GetFloat("CoinsCollectedTotalfloat"), 76);
    EXPECT_EQ(world.save().GetFloat("Level2Lockedfloat"), 1);
    EXPECT_FALSE(find("Canvas/Level2Lock").activeSelf());
    EXPECT_EQ(text("Canvas/Level1Seconds"), "31.");
    EXPECT_EQ(text("Canvas/Level1Minutes"), "00:");
    EXPECT_EQ(text("Canvas/Level1Finishes"), "1");
    EXPECT_EQ(text("Canvas/CoinsCollectedTotal"), "76");
}

}  // namespace
}  // namespace zh::game::testing
