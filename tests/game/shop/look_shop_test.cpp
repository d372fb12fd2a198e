/*
 * Runs the three look shops, two for flags and one for characters, through their panels: prices,
 * purchases, selection, paging, saving and the hand-over to the levels. Each test fills the store
 * or shared state first, then builds a panel, so that the shop loads those values when it starts.
 * Handlers are pressed by name and the screen is checked after a frame, since the shops redraw in
 * their frame step. The shops share one coin balance, while each keeps its own purchases. The two
 * flag shops also watch each other's selection, which takes an extra frame to cross over.
 */
#include "game/shop/look_shop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "game/state/saved_sums.h"
#include "shop_panel.h"

namespace zh::game::testing {
namespace {

// The shops' type names, which also serve as row names in the shop table. Tests that loop over
// them state rules common to all three.
constexpr const char* shopNames[] = {"Shop", "ShopFlagAfter", "ShopCharakter"};

TEST(LookShop, EachShopDeclaresItsHandlersByTheirNames) {
    struct Case {
        const char* shop;
        std::size_t handlers;
        const char* some[3];
    };
    // The counts add up from the items. Ten flags give 9 purchases, 10 selections, 10 hand-overs
    // and 2 arrows, which makes 31. Fourteen characters, ten of them for sale, give 10 + 14 + 14 +
    // 2 = 40.
    const Case cases[] = {
        {"Shop", 31, {"BuyPumpkinFlag", "SelectingRedFlag", "PumpkinFlagSelectedInGame"}},
        {"ShopFlagAfter", 31, {"BuyBlueFlag", "SelectingRedFlag", "PûmpkinFlagSelectedInGame"}},
        {"ShopCharakter", 40, {"BuyWerwolfCharakter", "SelectingFrankensteinbluegreenCharakter", "MumieCharakterSelectedInGame"}},
    };
    for (const Case& c : cases) {
        const Registry::Type* type = gameRegistry().find(c.shop);
        ASSERT_NE(type, nullptr) << c.shop;
        EXPECT_EQ(type->handlers.size(), c.handlers) << c.shop;
        for (const char* name : c.some) EXPECT_NE(gameRegistry().handler(c.shop, name), nullptr) << c.shop << " " << name;
    }
    // Names are matched exactly. The after-flag shop spells this handler with a circumflex, so the
    // plain spelling must find nothing there; scenes bind to the odd name, and tidying it would
    // break them.
    EXPECT_EQ(gameRegistry().handler("ShopFlagAfter", "PumpkinFlagSelectedInGame"), nullptr);
}

// A fresh install: the default's page and selection, every price button shown with its price,
// and a balance of 0.
TEST(LookShop, AFirstStartShowsTheDefaultSelectedAndEveryPrice) {
    for (const char* name : shopNames) {
        SCOPED_TRACE(name);
        RunWorld world;
        ShopPanel panel(world, name);
        world.frames(1);
        EXPECT_EQ(panel.pagesShown(), std::vector<int>{0});
        EXPECT_TRUE(panel.shown(panel.item(0).selectedMarker));
        EXPECT_FALSE(panel.shown(panel.item(0).selectButton));
        // Item 0 is the free default and was checked above. Characters that are not for sale have
        // no price button, so they are skipped.
        for (int n = 1; n < static_cast<int>(panel.shop->row().items.size()); ++n) {
            const ShopItem& item = panel.item(n);
            if (!item.forSale()) continue;
            EXPECT_TRUE(panel.shown(item.priceButton)) << item.name;
            EXPECT_FALSE(panel.shown(item.selectButton)) << item.name;
            EXPECT_FALSE(panel.shown(item.selectedMarker)) << item.name;
            EXPECT_EQ(panel.text(item.priceText), fmt::format("{}", static_cast<int>(item.price))) << item.name;
            EXPECT_EQ(panel.colour(item.priceText), shopWarningColour) << item.name << ": 0 coins are too few";
        }
    }
}

struct BuyCase {
    const char* shop;
    float saved;                        // "Coins"
    std::vector<const char*> presses;   // in order, one frame apart
    float balance;                      // afterwards
    std::vector<int> owned;             // item numbers owned afterwards
};

TEST(LookShop, APurchaseNeedsThePriceAndChargesOnce) {
    // An owned item is not charged twice: 1000 coins and two presses on the 500 coin flag leave
    // 500. One coin short buys nothing. In the last case the grey and the mummy character cost
    // 25000 together, and the 5000 left over do not pay for the alien.
    const BuyCase cases[] = {
        {"Shop", 500, {"BuyBlueFlag"}, 0, {1}},
        {"Shop", 500, {"BuyBlueFlag", "BuyYellowFlag"}, 0, {1}},
        {"Shop", 1000, {"BuyBlueFlag", "BuyBlueFlag"}, 500, {1}},
        {"Shop", 499, {"BuyBlueFlag"}, 499, {}},
        {"ShopFlagAfter", 600, {"BuyBlueFlag"}, 100, {1}},
        {"ShopFlagAfter", 15000, {"BuyPumpkinFlag", "BuyRainbowFlag"}, 0, {9}},
        {"ShopCharakter", 25000, {"BuyWerwolfCharakter"}, 0, {10}},
        {"ShopCharakter", 20000, {"BuyPirateCharakter", "BuyGhostCharakter"}, 0, {6}},
        {"ShopCharakter", 30000, {"BuyGreyCharakter", "BuyMumieCharakter", "BuyAlienCharakter"}, 5000, {5, 9}},
    };
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shop << " with " << c.saved);
        RunWorld world;
        world.save().SetFloat("Coins", c.saved);
        ShopPanel panel(world, c.shop);
        world.frames(1);
        for (const char* press : c.presses) {
            panel.press(press);
            world.frames(1);
        }
        EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, c.balance);
        for (int n = 0; n < static_cast<int>(panel.shop->row().items.size()); ++n) {
            // Only items for sale have the key and the price button that the checks below read.
            if (!panel.item(n).forSale()) continue;
            bool owned = std::find(c.owned.begin(), c.owned.end(), n) != c.owned.end();
            // Ownership shows in three places that must agree: the shop's value, the store's key
            // and the pair of buttons, of which exactly one is visible.
            EXPECT_EQ(panel.shop->owned(n), owned ? 1 : 0) << panel.item(n).name;
            EXPECT_EQ(world.save().GetFloat(panel.item(n).key), owned ? 1 : 0) << panel.item(n).key;
            EXPECT_EQ(panel.shown(panel.item(n).priceButton), !owned) << panel.item(n).name;
            EXPECT_EQ(panel.shown(panel.item(n).selectButton), owned) << panel.item(n).name;
        }
    }
}

TEST(LookShop, PriceTextsTurnToTheWarningColourWhenTheBalanceFallsBelowThem) {
    RunWorld world;
    world.save().SetFloat("Coins", 25000);
    ShopPanel panel(world, "ShopCharakter");
    world.frames(1);
    // The balance equals the highest price here, so the normal colour on item 10 also shows that
    // an exact match is enough to buy.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(panel.colour(panel.item(n).priceText), shopNormalColour) << n;
    EXPECT_EQ(panel.text("PirateCharakterPrice3"), "20000");
    panel.press("BuyWerwolfCharakter");
    world.frames(1);
    // The purchase takes the balance from 25000 to 0, which is below the price of the other nine.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(panel.colour(panel.item(n).priceText), shopWarningColour) << n;
    EXPECT_EQ(panel.colour("WerwolfCharakterPrice3"), shopNormalColour) << "bought here: it keeps its colour";
}

TEST(LookShop, TheAfterShopShowsTheBalanceAndABuyOnlyOwnsInItsOwnShop) {
    RunWorld world;
    world.save().SetFloat("Coins", 20600);
    ShopPanel before(world, "Shop");
    ShopPanel after(world, "ShopFlagAfter");
    world.frames(1);
    EXPECT_EQ(after.text("CoinsTotal2"), "20600") << "whole coins, no separator";
    after.press("BuyBlueFlag");
    EXPECT_EQ(after.text("CoinsTotal2"), "20600") << "the text follows in the next frame";
    world.frames(1);
    EXPECT_EQ(after.text("CoinsTotal2"), "20100");
    EXPECT_EQ(shared.ShopFlagAfter.CoinStringTotal, "20100");
    // Blue is item 1 in both flag shops, but each shop has its own key for it, with "After" at the
    // end for the second shop.
    EXPECT_EQ(before.shop->owned(1), 0);
    // Despite its name, the key holds 1 once the flag is owned and 0 before.
    EXPECT_EQ(world.save().GetFloat("HasNotBuyedYet2After"), 1);
    EXPECT_EQ(world.save().GetFloat("HasNotBuyedYet2"), 0);
    EXPECT_EQ(world.save().GetFloat("Coins"), 20100);
}

// Each flag shop refuses the coloured flag the other one holds; the defaults are always free.
TEST(LookShop, TheTwoFlagShopsRefuseEachOthersSelection) {
    RunWorld world;
    // Both shops own blue (item 1) and pink (item 5), so a refusal below comes from the other
    // shop's selection and not from a flag that is not owned. The numbers in the keys are not item
    // numbers.
    for (const char* key : {"HasNotBuyedYet2", "HasNotBuyedYet9", "HasNotBuyedYet2After", "HasNotBuyedYet9After"})
        world.save().SetFloat(key, 1);
    ShopPanel before(world, "Shop");
    ShopPanel after(world, "ShopFlagAfter");
    world.frames(1);
    after.press("SelectingBlueFlag");
    world.frames(2);  // the after-shop publishes, then the flag shop copies it
    EXPECT_EQ(before.colour("BlueSelect"), shopWarningColour);
    EXPECT_EQ(before.colour("PinkSelect"), shopNormalColour);
    EXPECT_TRUE(before.shown("BlueFlagSelectButton")) << "shown, but a press does nothing";
    before.press("SelectingBlueFlag");
    world.frames(1);
    // The refused press leaves the earlier selection in place instead of clearing it.
    EXPECT_TRUE(before.shop->selected(0));
    before.press("SelectingPinkFlag");
    // Two frames again, as the choice now has to travel the other way, from the flag shop to the
    // after-flag shop.
    world.frames(2);
    EXPECT_TRUE(before.shop->selected(5));
    EXPECT_TRUE(before.shown("PinkFlagSelected"));
    EXPECT_FALSE(before.shown("BlueFlagSelected"));
    EXPECT_EQ(after.colour("PinkSelect"), shopWarningColour);
    after.press("SelectingPinkFlag");
    world.frames(1);
    EXPECT_TRUE(after.shop->selected(1)) << "the flag shop holds Pink";
    // Choosing the default gives pink back. The frame before the next press lets the after-flag
    // shop learn of it.
    before.press("SelectingRedFlag");
    world.frames(1);
    after.press("SelectingPinkFlag");
    world.frames(1);
    EXPECT_TRUE(after.shop->selected(5)) << "free again once the flag shop chose another";
    // Red is selected in the other shop as well at this point; item 0 is exempt from the refusal,
    // so both can hold it.
    after.press("SelectingRedFlag");
    world.frames(1);
    EXPECT_TRUE(after.shop->selected(0));
    EXPECT_EQ(shared.ShopFlagAfter.FlagNumberAfter, 0);
    EXPECT_EQ(world.save().GetFloat("FlagisSelected"), 0);
}

struct BrowseCase {
    const char* shop;
    float storedIndex;
    float gift;                      // FirstTimePlayAfterUpdate
    const char* button;              // pressed before frames 1 to `presses`
    int presses;
    std::vector<std::vector<int>> pages;  // the pages shown, frame by frame
};

TEST(LookShop, TheBrowserShowsOnePageAndWrapsAFrameLater) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    using P = std::vector<std::vector<int>>;
    // A step past the end shows an empty frame before the index is put right: flag page 9 plus one
    // gives 10, nothing is shown, and the next frame shows 0. Below 0 it goes to the last page, so
    // -5 ends on 9, while too large values and NaN end on 0. Without the gift the characters'
    // range ends at 10, yet pages 11 to 13 exist, so a stored 12 is visible for one frame before
    // the browser returns to 0.
    const BrowseCase cases[] = {
        {"Shop", 9, 0, "RightButton", 1, P{{9}, {}, {0}}},
        {"Shop", 0, 0, "LeftButton", 1, P{{0}, {}, {9}}},
        {"Shop", 7, 0, "RightButton", 3, P{{7}, {8}, {9}, {}, {0}}},
        {"Shop", 12, 0, nullptr, 0, P{{}, {0}}},
        {"ShopFlagAfter", 1e30f, 0, nullptr, 0, P{{}, {0}}},
        {"ShopFlagAfter", -5, 0, nullptr, 0, P{{}, {9}}},
        {"Shop", nan, 0, nullptr, 0, P{{}, {0}}},
        {"ShopCharakter", 10, 0, "RightButton", 1, P{{10}, {11}, {0}}},
        {"ShopCharakter", 0, 0, "LeftButton", 1, P{{0}, {}, {10}}},
        {"ShopCharakter", 10, 1, "RightButton", 4, P{{10}, {11}, {12}, {13}, {}, {0}}},
        {"ShopCharakter", 0, 1, "LeftButton", 1, P{{0}, {}, {13}}},
        {"ShopCharakter", 12, 0, nullptr, 0, P{{12}, {0}}},
    };
    for (const BrowseCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.shop << " from " << c.storedIndex << " gift " << c.gift);
        RunWorld world;
        // Written before the panel exists, so the shop finds it as its saved page.
        world.save().SetFloat(shopRow(c.shop).browserKey, c.storedIndex);
        shared.freefrankensteinscript.FirstTimePlayAfterUpdate = c.gift;
        ShopPanel panel(world, c.shop);
        for (std::size_t frame = 0; frame < c.pages.size(); ++frame) {
            // Frame 0 shows the stored page without a press. Cases with a null button have 0
            // presses, so the null name is never used.
            if (frame > 0 && static_cast<int>(frame) <= c.presses) panel.press(c.button);
            world.frames(1);
            EXPECT_EQ(panel.pagesShown(), c.pages[frame]) << "frame " << frame;
        }
    }
}

// Stored selections that name no item are kept as they are and match no marker; nothing is read
// out of range.
TEST(LookShop, AStoredSelectionThatNamesNoItemMatchesNothing) {
    // Past the ten flags, not a number, too large for an integer, negative, and between two items:
    // each must fail the comparison with every item number without being used as an index.
    const float odd[] = {12, std::numeric_limits<float>::quiet_NaN(), 1e30f, -1, 0.5f};
    for (float stored : odd) {
        SCOPED_TRACE(stored);
        RunWorld world;
        world.save().SetFloat("FlagisSelected", stored);
        // The character selection is stored as an integer, unlike the flag selection, so only an
        // out-of-range number is tried for it.
        world.save().SetInt("CharakterisSelected", 1000);
        world.save().SetFloat("HasNotBuyedYet2", 7);  // neither bought nor not
        ShopPanel flags(world, "Shop");
        ShopPanel characters(world, "ShopCharakter");
        world.frames(2);
        EXPECT_FALSE(flags.shown("RedFlagSelected"));
        // With no match even the default counts as not selected, so its select button is offered
        // and the player can get out of this state.
        EXPECT_TRUE(flags.shown("RedFlagSelectButton"));
        EXPECT_TRUE(flags.shown("BluePriceButton")) << "an owned value of 7 leaves the buttons as the scene had them";
        // NaN is not equal to itself, so an ordinary comparison would fail even when the value was
        // kept.
        EXPECT_TRUE(std::isnan(stored) ? std::isnan(shared.Shop.FlagNumberBevor) : shared.Shop.FlagNumberBevor == stored);
        EXPECT_EQ(shared.ShopCharakter.CharakterNumber, 1000);
        EXPECT_FALSE(characters.shown("OrangeCharakterSelected"));
        EXPECT_EQ(world.save().GetFloat("HasNotBuyedYet2"), 7) << "written back unchanged";
    }
}

TEST(LookShop, OwnershipAndSelectionSurviveARestart) {
    std::unique_ptr<Store> kept;
    {
        RunWorld world;
        // The two purchases below use up the whole amount, which is why the balance after the
        // restart is expected to be 0.
        world.save().SetFloat("Coins", 40000);
        ShopPanel flags(world, "Shop");
        ShopPanel characters(world, "ShopCharakter");
        ShopPanel after(world, "ShopFlagAfter");
        world.frames(1);
        flags.press("BuyPirateFlag");
        characters.press("BuyAlienCharakter");
        // The purchases get a frame of their own before the new items are selected.
        world.frames(1);
        flags.press("SelectingPirateFlag");
        characters.press("SelectingAlienCharakter");
        flags.press("RightButton");
        world.frames(1);
        // From here on only the store's content is carried over; the panels of this block end with
        // it.
        kept = std::move(world.store);
    }
    RunWorld restarted(std::move(kept));
    ShopPanel flags(restarted, "Shop");
    ShopPanel characters(restarted, "ShopCharakter");
    ShopPanel after(restarted, "ShopFlagAfter");
    restarted.frames(1);
    EXPECT_EQ(flags.shop->owned(8), 1);
    EXPECT_TRUE(flags.shown("PirateFlagSelected"));
    // The browser's position is saved too: one press to the right before the restart, page 1 after
    // it.
    EXPECT_EQ(flags.pagesShown(), std::vector<int>{1});
    EXPECT_EQ(characters.shop->owned(7), 1);
    EXPECT_EQ(shared.ShopCharakter.CharakterNumber, 7);
    EXPECT_EQ(shared.Shop.FlagNumberBevor, 8);
    EXPECT_EQ(shared.ShopFlagAfter.CoinsTotal3, 0);
}

// A first start's defaults hold nothing a player made: the first frame leaves them pending and
// the second commits them. A shop that has saved before commits a change in the first frame.
TEST(LookShop, AFirstStartCommitsItsDefaultsFromTheSecondFrame) {
    for (const char* name : shopNames) {
        for (bool savedBefore : {false, true}) {
            SCOPED_TRACE(::testing::Message() << name << (savedBefore ? " saved before" : " first start"));
            RunWorld world;
            if (savedBefore) {
                // The saved page is 0, the same page a first start shows. The shop therefore has
                // to tell the two runs apart by what has been saved, not by the page number.
                world.save().SetFloat(shopRow(name).browserKey, 0);
                // Saving here leaves the store without pending changes, so the coins set next are
                // the only thing the first frame can commit.
                ASSERT_TRUE(world.store->save());
            }
            world.save().SetFloat("Coins", 700);  // a change of the first frame, for every shop to commit
            ShopPanel panel(world, name);
            world.frames(1);
            // On a first start the change must still be pending after one frame; otherwise it must
            // already be committed.
            EXPECT_EQ(world.store->dirty(), !savedBefore);
            world.frames(1);
            EXPECT_FALSE(world.store->dirty());
            EXPECT_EQ(world.save().GetFloat("Coins"), 700);
        }
    }
}

TEST(LookShop, AHandOverReachesTheLevelsAtOnceUntilTheNextFrameStep) {
    struct Case {
        const char* shop;
        const char* handler;
        // Must point to a float in the shared state, since the checks cast it back to one.
        const void* value;
        float expected;
    };
    // No flag has been bought in these worlds, yet the numbers arrive: a hand-over passes on the
    // item its handler stands for, whether or not it is owned or selected.
    const Case cases[] = {
        {"Shop", "PumpkinFlagSelectedInGame", &shared.Shop.FlagNumberBevor, 9},
        {"ShopFlagAfter", "PûmpkinFlagSelectedInGame", &shared.ShopFlagAfter.FlagNumberAfter, 9},
        {"ShopFlagAfter", "YellowFlagSelectedInGame", &shared.ShopFlagAfter.FlagNumberBevor, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        RunWorld world;
        ShopPanel panel(world, c.shop);
        world.frames(1);
        panel.press(c.handler);
        // Checked before a frame runs, because a level loaded right after the press has to see the
        // value.
        EXPECT_EQ(*static_cast<const float*>(c.value), c.expected);
        world.frames(1);
        // The first two fields are written again from the selection, here item 0, in the shop's
        // frame step. Nothing is claimed about the third one after that frame.
        if (c.value != &shared.ShopFlagAfter.FlagNumberBevor) {
            EXPECT_EQ(*static_cast<const float*>(c.value), 0) << "the selection again";
        }
    }
    // The character shop is checked apart from the table, whose values are read as floats.
    RunWorld world;
    ShopPanel panel(world, "ShopCharakter");
    world.frames(1);
    panel.press("FrankensteinblueCharakterSelectedInGame");
    EXPECT_EQ(shared.ShopCharakter.CharakterNumber, 12);
    world.frames(1);
    // As with the flags, the next frame puts the selected default back, so the 12 lasts only until
    // then.
    EXPECT_EQ(shared.ShopCharakter.CharakterNumber, 0);
}

}  // namespace
}  // namespace zh::game::testing
