// The coin balance has one owner, yet no order in which behaviours first run may lose the saved
// balance: whoever touches it first in the process loads it.
#include <gtest/gtest.h>

#include "game/level/finished_menu.h"
#include "game/progress/stats_keeper.h"
#include "game/state/saved_sums.h"
#include "shop_panel.h"
#include "tests/game/level/finish_line.h"

namespace zh::game::testing {
namespace {

enum class FirstScene { startScene, level1 };

struct OrderCase {
    const char* label;
    FirstScene first;
    bool shopPanelOpenAtStart;  // false: the after-flag shop's object starts inactive
};

// A finish of Level 1 in 0:31 with 7 coins pays 19 + 50 + 7.
constexpr float reward = 76;

TEST(CoinBalance, ARestartKeepsTheSavedBalanceWhateverRunsFirst) {
    const OrderCase cases[] = {
        {"start scene with its shop running", FirstScene::startScene, true},
        {"start scene with the shop's object hidden", FirstScene::startScene, false},
        {"Level 1 as the first scene", FirstScene::level1, true},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.label);
        auto saved = Store::inMemory();
        saved->setFloat("Coins", 1000);
        saved->setFloat("CoinsCollectedTotalfloat", 300);
        RunWorld world(std::move(saved));
        world.builders["Start Scene"] = [&](Scene& scene) {
            GameObject& shops = scene.create("Shops");
            shops.setActive(c.shopPanelOpenAtStart);
            shops.add<LookShop>(&shopRow("ShopFlagAfter"));
            scene.create("Stats").add<StatsKeeper>(&keeperRows[0]);
        };
        FinishLine line;
        world.builders["Level 1"] = [&](Scene& scene) {
            line = makeFinishLine(scene, 1);
            scene.create("MenuButton").add<FinishedMenu>();
        };
        world.engine.scenes().loadNow(c.first == FirstScene::level1 ? "Level 1" : "Start Scene");
        world.frames(2);
        if (c.first == FirstScene::startScene) {
            world.engine.scenes().loadNow("Level 1");
            world.frames(1);
        }
        setRun(0, 31, 0, 7);
        finishAndLeave(world, line);
        ASSERT_EQ(world.scene().name(), "Start Scene");
        if (GameObject* shops = world.scene().find("Shops")) shops->setActive(true);
        world.frames(2);
        EXPECT_EQ(world.save().GetFloat("Coins"), 1000 + reward);
        EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, 1000 + reward);
        EXPECT_EQ(world.save().GetFloat("CoinsCollectedTotalfloat"), 300 + reward);
    }
}

// A purchase in a shop that runs before the after-flag shop has started still spends the saved
// coins, and the after-flag shop does not load them a second time.
TEST(CoinBalance, APurchaseBeforeTheAfterShopStartsSpendsTheSavedCoins) {
    RunWorld world;
    world.save().SetFloat("Coins", 1000);
    ShopPanel flags(world, "Shop");
    world.frames(1);
    flags.press("BuyBlueFlag");
    world.frames(1);
    ShopPanel after(world, "ShopFlagAfter");
    world.frames(1);
    EXPECT_EQ(after.text("CoinsTotal2"), "500");
    EXPECT_EQ(world.save().GetFloat("Coins"), 500);
}

}  // namespace
}  // namespace zh::game::testing
