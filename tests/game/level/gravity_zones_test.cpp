/*
 * Checks the gravity that each level's zone rules give at a position. zonesOf finds a table row by
 * its class name, LevelGravity applies that row to the character's position during a frame, and
 * the tests read the result from the physics world. Where several rules hold the last one decides,
 * and where none holds nothing is written, so the outcome can depend on the frame before. The
 * later tests cover that carry-over, call gravityAt without a world and check the rule count of
 * the rows.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "game/level/gravity_zones.h"
#include "level_world.h"
#include "platform/physics/physics_world.h"

namespace zh::game {
namespace {

// Returns the table's own row, not a copy, because LevelGravity is given its address and uses it
// after this call.
const GravityZones& zonesOf(std::string_view name) {
    for (const GravityZones& z : gravityZoneTable)
        if (name == z.className) return z;
    // A misspelt or missing class name ends the test here instead of testing some other row.
    throw std::invalid_argument(std::string(name));
}

// No case expects this value from a rule (those give -4, -10 or -40), so finding it after the
// frame shows that nothing was written.
constexpr float unchanged = 123;  // gravity left over from the previous frame

struct Case {
    const char* className;
    Vec2 position;
    float gravityY;  // `unchanged` when no rule holds
};

class GravityAt : public ::testing::TestWithParam<Case> {};

// Sets a leftover gravity, places the character and runs one frame of the real loop.
TEST_P(GravityAt, SetsTheGravityOfTheLastRuleThatHolds) {
    const Case& c = GetParam();
    testing::LevelWorld world;
    GameObject& player = world.object("Player", {c.position.x, c.position.y, 0});
    auto& zones = world.object("Gravity").add<LevelGravity>(&zonesOf(c.className));
    zones.Player = player.ref();
    // Must come before the frame: set afterwards, it would overwrite the very result under test.
    world.engine.physics().setGravity({0, unchanged});
    world.frames(1);
    EXPECT_EQ(world.engine.physics().gravity().x, 0);
    // Exact comparison works because the expected values are small whole numbers, which a float
    // holds exactly.
    EXPECT_EQ(world.engine.physics().gravity().y, c.gravityY) << c.className << " at " << c.position.x << ", "
                                                              << c.position.y;
}

// The samples sit on both sides of the zone borders. The same gravity can return in separate
// zones: Level7Gravity at x 0 gives -10 at y 0, -4 at 10, -40 at 25 and -4 again at 35. Some rows
// need both coordinates: Level9Gravity at x 40 gives -40 at y 10 but -10 at y 30.
INSTANTIATE_TEST_SUITE_P(Levels, GravityAt, ::testing::Values(
    Case{"Level1Gravity", {10, 0}, -40}, Case{"Level1Gravity", {30, 0}, -4}, Case{"Level1Gravity", {3, 0}, -10},
    // 6.189 is not exact in single precision: the float lies just above it, so rule 1 holds.
    Case{"Level1Gravity", {6.189f, 0}, -40},
    Case{"Level2Gravity", {20, 0}, -4}, Case{"Level2Gravity", {70, 0}, -40}, Case{"Level2Gravity", {5, 0}, -10},
    Case{"Level3Gravity", {20, 0}, -10}, Case{"Level3Gravity", {30, 0}, -4}, Case{"Level3Gravity", {0, 0}, -40},
    Case{"Level4Gravity", {0, 25}, -4}, Case{"Level4Gravity", {0, 10}, -10}, Case{"Level4Gravity", {-5, 25}, -10},
    Case{"Level5Gravity", {-15, 20}, -4}, Case{"Level5Gravity", {-25, 12}, -10}, Case{"Level5Gravity", {0, 5}, -40},
    Case{"Level5Gravity", {-25, 20}, -10},
    Case{"Level6Gravity", {50, 0}, -40}, Case{"Level6Gravity", {10, 0}, -10}, Case{"Level6Gravity", {100, 0}, -4},
    Case{"Level6Gravity", {30, 0}, unchanged},
    Case{"Level7Gravity", {0, 35}, -4}, Case{"Level7Gravity", {0, 25}, -40}, Case{"Level7Gravity", {0, 10}, -4},
    Case{"Level7Gravity", {0, 0}, -10},
    Case{"Level8Gravity", {0, 0}, -4}, Case{"Level8Gravity", {50, 0}, -10}, Case{"Level8Gravity", {80, 0}, -40},
    Case{"Level9Gravity", {40, 30}, -10}, Case{"Level9Gravity", {40, 10}, -40}, Case{"Level9Gravity", {10, 0}, -10},
    Case{"Level9Gravity", {70, 0}, -4},
    Case{"Level10Gravity", {0, 0}, -4}, Case{"Level10Gravity", {30, 0}, -10}, Case{"Level10Gravity", {58, 0}, -4},
    Case{"Level10Gravity", {10, 50}, -4}, Case{"Level10Gravity", {30, 50}, -10}, Case{"Level10Gravity", {50, 50}, -40},
    Case{"Level10Gravity", {61, 50}, -4},
    // 60.25 is exact in single precision: rule 4 fails, rule 3 holds.
    Case{"Level10Gravity", {60.25f, 50}, -4}));

// On an exactly representable threshold no rule holds, so the gravity of the last frame stays.
TEST(GravityZones, OnAThresholdTheGravityOfThePreviousFrameStays) {
    testing::LevelWorld world;
    GameObject& player = world.object("Player", {50, 0, 0});
    world.object("Gravity").add<LevelGravity>(&zonesOf("Level6Gravity")).Player = player.ref();
    world.frames(1);
    // Fixes the starting value; without it the -40 found at x 30 would not show that gravity was
    // carried over.
    ASSERT_EQ(world.engine.physics().gravity().y, -40);
    player.transform().setPosition({30, 0, 0});
    world.frames(1);
    EXPECT_EQ(world.engine.physics().gravity().y, -40);
    // One unit below the threshold a rule holds again and replaces the carried -40 with -10.
    player.transform().setPosition({29, 0, 0});
    world.frames(1);
    EXPECT_EQ(world.engine.physics().gravity().y, -10);
}

TEST(GravityZones, LevelFourSetsGravityEvenOnItsThresholds) {
    // The cases above give -4 at (0, 25) but -10 at (0, 10) and (-5, 25); this corner between them
    // must give -10.
    EXPECT_EQ(gravityAt(zonesOf("Level4Gravity"), {-2.267f, 20.119f}), -10);
}

TEST(GravityZones, EveryClassIsARowWithItsRules) {
    for (int level = 1; level <= 10; ++level) {
        // A missing row makes zonesOf throw, so the loop also proves that all ten names exist; a
        // duplicate would go unnoticed, as the first match is returned.
        const GravityZones& z = zonesOf("Level" + std::to_string(level) + "Gravity");
        EXPECT_GT(z.ruleCount, 0u);
        // rules has a fixed size, and a larger count would claim entries beyond its end.
        EXPECT_LE(z.ruleCount, z.rules.size());
    }
}

}  // namespace
}  // namespace zh::game
