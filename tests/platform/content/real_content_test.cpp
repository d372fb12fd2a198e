// The game's own content folder: its build order, its layer names and every scene file in it load
// with the real component types, without a single error.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"

namespace zh {
namespace {

// Points into the source tree, so the tests read the files the game is made from and not a copy.
const std::filesystem::path contentFolder = std::filesystem::path(ZH_SOURCE_DIR) / "content";

class RealContent : public ::testing::Test {
protected:
    // The types are registered and the folder opened before the library is attached; a failed open
    // ends the setup and gtest then skips the test.
    void SetUp() override {
        registerPlatformTypes(registry);
        game::registerGameTypes(registry);
        std::string error;
        ASSERT_TRUE(content.open(error)) << error;
        content.attach(engine.scenes());
    }
    Registry registry;
    // Must stay below `registry`, which its constructor takes: members are built in the order they
    // are declared and destroyed in reverse.
    ContentLibrary content{contentFolder, registry};
    Engine engine{{.sound = false, .seed = 1}};
};

TEST_F(RealContent, BuildOrderStartsAtTheMenuAndListsTheTenLevels) {
    const auto& order = content.buildOrder();
    // Has to be an ASSERT, because the loop below reads up to order[10].
    ASSERT_EQ(order.size(), 11u);
    EXPECT_EQ(order[0], "Start Scene");
    // The menu takes index 0, so a level's number is also its build index: Level 3 is order[3].
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(order[level], "Level " + std::to_string(level));
}

TEST_F(RealContent, EverySceneOfTheBuildOrderHasItsFile) {
    for (const std::string& name : content.buildOrder())
        EXPECT_TRUE(std::filesystem::is_regular_file(content.sceneFile(name))) << name << ": " << content.sceneFile(name);
}

TEST_F(RealContent, LayersNameTheSurfacesTheGameTellsApart) {
    for (const char* name : {"Default", "UI", "Ground", "Die", "Player", "Checkpoint", "Trigger"})
        EXPECT_TRUE(content.layers().indexOf(name)) << name;
    // The result is an optional, so a missing name fails this comparison just as a wrong index
    // does.
    EXPECT_EQ(content.layers().indexOf("Default"), 0);
}

TEST_F(RealContent, EverySceneFileIsInTheBuildOrderAndLoads) {
    std::filesystem::path scenes = contentFolder / "scenes";
    if (!std::filesystem::exists(scenes)) return;  // no scene written yet
    for (const auto& entry : std::filesystem::directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::string name;
        // Looks up the scene name backwards from the file by comparing the last path part only;
        // `name` stays empty if no scene uses this file.
        for (const std::string& candidate : content.buildOrder())
            if (std::filesystem::path(content.sceneFile(candidate)).filename() == entry.path().filename()) name = candidate;
        // Stops here, since loading an empty name would only hide the real reason.
        ASSERT_FALSE(name.empty()) << entry.path() << " is not in the build order";
        // An EXPECT lets the loop go on, so one run reports each scene that fails to load.
        EXPECT_TRUE(engine.scenes().loadNow(name)) << engine.scenes().lastError();
    }
}

}  // namespace
}  // namespace zh
