/*
 * Follows the characters that are not bought with coins: one comes as a gift, two are unlocked by
 * finishing levels. Closing the game is played out by moving the store out of one RunWorld and
 * into the next, so only saved values carry over. An unlock travels in steps: a level's finish
 * marker is noted by the record, the shop button passes it on to shared state, and the lock
 * display then swaps the lock for the select button.
 */
#include "game/shop/bonus_characters.h"

#include <gtest/gtest.h>

#include "shop_panel.h"

namespace zh::game::testing {
namespace {

// The gift panel, the panel after it, the character shop and its lock display, as the start
// scene holds them.
struct GiftScreen {
    freefrankensteinscript* gift = nullptr;
    Ref<GameObject> giftPanel, nextPanel;
    explicit GiftScreen(RunWorld& world) {
        giftPanel = world.object("FreeFrankensteinPacket").ref();
        nextPanel = world.object("NewChallengePacket").ref();
        // Both panels start hidden, so a panel seen active later was opened by the gift script and
        // not by the setup.
        giftPanel->setActive(false);
        nextPanel->setActive(false);
        gift = &world.add<freefrankensteinscript>("Gift");
        gift->FreeFrankensteinPacket = giftPanel;
        gift->NewChallengePacket = nextPanel;
    }
};

struct LockDisplay {
    FrankensteinUnlocker* unlocker = nullptr;
    Ref<GameObject> lock2, select2, lock3, select3;
    explicit LockDisplay(RunWorld& world) {
        GameObject& o = world.object("Locks");
        unlocker = &o.add<FrankensteinUnlocker>();
        unlocker->Frankenstein2Unlock = lock2 = world.object("Frankenstein2Unlock").ref();
        unlocker->Frankenstein2SelectButton = select2 = world.object("Frankenstein2SelectButton").ref();
        unlocker->Frankenstein3Unlock = lock3 = world.object("Frankenstein3Unlock").ref();
        unlocker->Frankenstein3SelectButton = select3 = world.object("Frankenstein3SelectButton").ref();
        world.scene().wake(o);
    }
    // Locked means the lock is shown and the select button is not. A display with both or neither
    // shown counts as not locked.
    bool blueLocked() const { return lock2->activeSelf() && !select2->activeSelf(); }
    bool blueGreenLocked() const { return lock3->activeSelf() && !select3->activeSelf(); }
};

TEST(Gift, ConfirmingItOpensTheSpecialPagesAndClaimingAloneShowsItAgain) {
    std::unique_ptr<Store> kept;
    {
        RunWorld world;
        GiftScreen screen(world);
        world.frames(1);
        EXPECT_TRUE(screen.giftPanel->activeSelf());
        screen.gift->ClaimButtonGetsPressed();
        world.frames(1);
        EXPECT_FALSE(screen.giftPanel->activeSelf());
        EXPECT_TRUE(screen.nextPanel->activeSelf());
        ShopPanel(world, "ShopFlagAfter");  // a shop saves the store
        world.frames(1);
        // The store must be moved out before this world ends, or the saved state would go with it.
        kept = std::move(world.store);  // the game is closed before the confirming button
    }
    {
        RunWorld world(std::move(kept));
        GiftScreen screen(world);
        ShopPanel characters(world, "ShopCharakter");
        LockDisplay locks(world);
        world.frames(1);
        EXPECT_TRUE(screen.giftPanel->activeSelf()) << "claimed but not confirmed: shown again";
        screen.gift->ClaimButtonGetsPressed();
        screen.gift->OkButtonGetsPressed();
        EXPECT_FALSE(screen.nextPanel->activeSelf());
        world.save().SetFloat("WhatCharakterIsSelected", 0);
        // Twelve presses from page 0 end on page 12. Before the gift the browser returns to 0
        // after showing page 11, so resting on 12 proves that the confirmed gift has extended the
        // range.
        for (int frame = 0; frame < 12; ++frame) {
            characters.press("RightButton");
            world.frames(1);
        }
        EXPECT_EQ(characters.pagesShown(), std::vector<int>{12}) << "fourteen pages after the gift";
        characters.press("SelectingFrankensteinCharakter");
        world.frames(1);
        EXPECT_TRUE(characters.shown("FrankensteinCharakterSelected"));
        EXPECT_FALSE(characters.shown("FrankensteinCharakterSelectButton"));
        // The gift opens the pages of the two other characters but leaves their locks closed.
        EXPECT_TRUE(locks.blueLocked());
        EXPECT_TRUE(locks.blueGreenLocked());
        kept = std::move(world.store);
    }
    RunWorld world(std::move(kept));
    GiftScreen screen(world);
    world.frames(1);
    EXPECT_FALSE(screen.giftPanel->activeSelf());
    // The confirmation itself is what was saved: the third world reads it back as 1 and keeps the
    // gift panel shut.
    EXPECT_EQ(shared.freefrankensteinscript.FirstTimePlayAfterUpdate, 1);
}

TEST(EarnedCharacters, FinishingLevel5UnlocksFrankensteinblueForGood) {
    std::unique_ptr<Store> kept;
    {
        RunWorld world;
        FrankensteinUnlock& record = world.add<FrankensteinUnlock>("Record");
        LockDisplay locks(world);
        ShopPanel(world, "ShopFlagAfter");
        world.frames(1);
        EXPECT_TRUE(locks.blueLocked());
        shared.FinishControllerLevel(6).unlockMarker = 1;  // level 5 finished (class 6 serves it)
        world.frames(1);
        record.ShopButtonGetsPressed();
        world.frames(2);
        EXPECT_FALSE(locks.blueLocked());
        EXPECT_TRUE(locks.blueGreenLocked());
        // The shop button passes on 1, and the display raises it to 2 once it has shown the
        // unlock.
        EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker2, 2);
        // The key ending in .2 belongs to the record and says the character is earned; the
        // display's own state is kept apart from it.
        EXPECT_EQ(world.save().GetFloat("FrankensteinUnlocker2.2"), 1);
        kept = std::move(world.store);
    }
    RunWorld world(std::move(kept));
    FrankensteinUnlock& record = world.add<FrankensteinUnlock>("Record");
    LockDisplay locks(world);
    world.frames(1);
    // The marker is not set in this world, so what the button passes on can only come from the
    // store.
    record.ShopButtonGetsPressed();
    world.frames(1);
    EXPECT_FALSE(locks.blueLocked()) << "still unlocked after a restart";
    EXPECT_TRUE(locks.blueGreenLocked());
}

// The start scene loaded again brings a second record: it stays off, writes nothing, and its
// shop button still hands over what the live record earned.
TEST(EarnedCharacters, ReloadingTheStartSceneKeepsExactlyOneRecord) {
    RunWorld world;
    // Counts the builder's runs, to prove that the second visit really made another record.
    int copies = 0;
    world.builders["Start Scene"] = [&](Scene& scene) {
        scene.create("Record").add<FrankensteinUnlock>();
        ++copies;
    };
    world.engine.scenes().loadNow("Start Scene");
    world.frames(1);
    FrankensteinUnlock* live = FrankensteinUnlock::instance();
    ASSERT_NE(live, nullptr);
    shared.FinishControllerLevel(10).unlockMarker = 1;
    world.frames(1);
    // Leaving and coming back is what puts a second record beside the live one, which has moved to
    // the persistent scene.
    world.engine.scenes().loadNow("Level 10");
    world.frames(1);
    world.engine.scenes().loadNow("Start Scene");
    world.frames(2);
    EXPECT_EQ(copies, 2);
    EXPECT_EQ(FrankensteinUnlock::instance(), live);
    FrankensteinUnlock* copy = world.scene().find("Record")->get<FrankensteinUnlock>();
    ASSERT_NE(copy, live);
    EXPECT_FALSE(copy->enabled);
    // The scene's button is bound to the copy, so its handler must work although the behaviour is
    // disabled.
    copy->ShopButtonGetsPressed();
    EXPECT_EQ(shared.FrankensteinUnlocker.FrankensteinUnlocker3, 1);
    GameObject* kept = world.engine.scenes().persistent().find("Record");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->get<FrankensteinUnlock>(), live);
    EXPECT_TRUE(live->enabled);
}

// The lock display made active only when the shop opens must not undo what the shop button passed.
TEST(EarnedCharacters, ALockDisplayThatWakesAfterTheShopButtonKeepsTheUnlock) {
    RunWorld world;
    // The record's key says earned, the display's key says already shown. A display that took its
    // saved 2 for a finished matter would leave the lock closed in this process.
    world.save().SetFloat("FrankensteinUnlocker3.2", 1);
    world.save().SetFloat("FrankensteinUnlocker3", 2);  // shown unlocked in an earlier process
    FrankensteinUnlock& record = world.add<FrankensteinUnlock>("Record");
    world.frames(1);
    record.ShopButtonGetsPressed();
    LockDisplay locks(world);  // wakes now, after the press
    world.frames(1);
    EXPECT_FALSE(locks.blueGreenLocked());
    // The blue character was never earned, so its lock must stay: the two unlocks are independent.
    EXPECT_TRUE(locks.blueLocked());
}

}  // namespace
}  // namespace zh::game::testing
