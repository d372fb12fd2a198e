/*
 * Loads the assembled test level through the content library and runs it without sound and with a
 * fixed seed, then checks where the player stands, the death count, the gravity and the level
 * clock. Both sets of types are registered before the content is opened, and the shared values are
 * cleared first because the checks read them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/physics/physics.h"

namespace zh::game {
namespace {

// The test level's content folder, assembled by tests/levels/CMakeLists.txt.
std::filesystem::path testContent() { return std::filesystem::path(ZH_BINARY_DIR) / "tests" / "levels" / "content"; }

TEST(TestLevel, LoadsStrictlyAndRunsForAFewSeconds) {
    shared = {};
    Registry registry;
    registerPlatformTypes(registry);
    registerGameTypes(registry);
    ContentLibrary content(testContent(), registry);
    std::string error;
    ASSERT_TRUE(content.open(error)) << error;
    Engine engine({.sound = false, .seed = 1});
    content.attach(engine.scenes());
    ASSERT_TRUE(engine.scenes().loadNow("Test Level")) << engine.scenes().lastError();
    // 170 frames at 1/60 s are about 2.83 s, so the clock should show 2 whole seconds, with a
    // margin on both sides (120 frames make 2 s, 180 make 3 s).
    for (int i = 0; i < 170; ++i) engine.frame(1.0f / 60);
    GameObject* player = engine.scenes().find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_NEAR(player->transform().position().y, 0.51f, 0.05f);  // stands on the ground
    EXPECT_EQ(shared.PlayerController.Death, 0);
    EXPECT_EQ(engine.physics().gravity().y, -10);
    EXPECT_EQ(shared.LapTimeManager.SecondCount, 2);
}

}  // namespace
}  // namespace zh::game
