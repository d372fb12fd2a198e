/*
 * Drives checkpoint flags and the character's look in a small world, setting the shared shop
 * values by hand and reading back the sprite, the sound and the animator's parameter. A fixture
 * builds one flag with its sound and a player, then imitates touches by sending the trigger event
 * straight to the flag. Shop values have to be written before the frame or start step that reads
 * them, because a reached flag and a started character no longer follow later changes.
 */
#include "game/level/checkpoint_looks.h"

#include <gtest/gtest.h>

#include <limits>

#include "../progress/run_world.h"

namespace zh::game::testing {
namespace {

struct CheckpointFlag {
    CheckpointController* controller = nullptr;
    SpriteRenderer* renderer = nullptr;
    SoundSource* sound = nullptr;
    Ref<GameObject> flag, player;

    // The controller gets its sound object before the flag is woken, so the reference is in place
    // when the controller first runs.
    explicit CheckpointFlag(RunWorld& world) {
        GameObject& audio = world.object("AudioObject3");
        sound = &audio.add<SoundSource>();
        sound->setClip("checkpoint");
        GameObject& o = world.object("Checkpoint 1");
        renderer = &o.add<SpriteRenderer>();
        renderer->sprite = "flag_red";
        controller = &o.add<CheckpointController>();
        controller->AudioObject3 = audio.ref();
        flag = o.ref();
        player = world.object("Player").ref();
        player->setTag("Player");
        world.scene().wake(o);
    }
    // Sends the event directly, with no physics step or frame between. The tag is written to the
    // player first and stays on it until the next touch.
    void touch(const char* tag = "Player") {
        player->setTag(tag);
        Scene::sendTriggerEnter(*flag.get(), *player.get());
    }
};

struct LookCase {
    float before, after;  // FlagNumberBevor of Shop, FlagNumberAfter of ShopFlagAfter
    const char* shownBefore;
    const char* shownAfter;
};

TEST(CheckpointController, ShowsTheBeforeLookUntilReachedThenTheAfterLook) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A number without a look leaves the sprite as it was: with 10 and 12 the fixture's flag_red
    // survives both stages. The 0.5 shows that fractions are not rounded, since 0 would give
    // flag_green and 1 flag_blue.
    const LookCase cases[] = {
        {0, 0, "flag_red", "flag_green"},
        {0, 9, "flag_red", "flag_pumpkin"},
        {6, 0, "flag_purple", "flag_green"},
        {7, 1, "flag_rainbow", "flag_blue"},
        {10, 12, "flag_red", "flag_red"},      // no flag number: the sprite stays
        {nan, 1e30f, "flag_red", "flag_red"},
        {-1, 0.5f, "flag_red", "flag_red"},
    };
    for (const LookCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.before << " / " << c.after);
        RunWorld world;
        CheckpointFlag f(world);
        // Written after the fixture has woken the flag, so the look comes from the frame that
        // follows and not from waking.
        shared.Shop.FlagNumberBevor = c.before;
        shared.ShopFlagAfter.FlagNumberAfter = c.after;
        world.frames(1);
        EXPECT_EQ(f.renderer->sprite, c.shownBefore);
        f.touch();
        world.frames(1);
        EXPECT_EQ(f.renderer->sprite, c.shownAfter);
        shared.Shop.FlagNumberBevor = 3;
        world.frames(1);
        EXPECT_EQ(f.renderer->sprite, c.shownAfter) << "a reached flag keeps its look";
        EXPECT_TRUE(f.controller->checkpointReached);
    }
}

TEST(CheckpointController, TheSoundPlaysOnTheFirstTouchOnlyAndOnlyAtFullTimeScale) {
    struct Case {
        float timeScale;
        bool sounds;
    };
    for (Case c : {Case{1, true}, Case{0, false}, Case{0.5f, false}}) {
        SCOPED_TRACE(c.timeScale);
        RunWorld world;
        CheckpointFlag f(world);
        world.frames(1);
        f.touch("Untagged");
        EXPECT_FALSE(f.controller->checkpointReached) << "only the character reaches a flag";
        world.engine.time().setTimeScale(c.timeScale);
        f.touch();
        EXPECT_EQ(f.sound->isPlaying(), c.sounds);
        // Without this stop, a sound left over from the first touch would be taken for a new one
        // in the last check.
        f.sound->stop();
        // A silent first touch counts too: after one at scale 0, the next touch at scale 1 still
        // makes no sound.
        world.engine.time().setTimeScale(1);
        f.touch();  // again, as after a death that put the character back here
        EXPECT_FALSE(f.sound->isPlaying());
    }
}

TEST(CharakterChanger, HandsTheChosenLookToTheAnimatorBeforeTheFirstFrame) {
    // The number is passed on without clamping: 1000 reaches the animator as 1000.
    for (int chosen : {0, 12, 13, 1000}) {
        RunWorld world;
        shared.ShopCharakter.CharakterNumber = chosen;
        GameObject& player = world.object("Player");
        Animator& animator = player.add<Animator>();
        animator.controller = "Character";
        CharakterChanger& changer = player.add<CharakterChanger>();
        changer.animator = player.getRef<Animator>();
        world.scene().wake(player);
        world.scene().runStarts();
        EXPECT_EQ(changer.CharakterIndex, chosen);
        EXPECT_EQ(animator.getInteger("WhatCharakterIsSelected"), chosen);
        // Differs from each chosen number above, so a second read during the frame would show up
        // in the check.
        shared.ShopCharakter.CharakterNumber = 3;
        world.frames(1);
        EXPECT_EQ(animator.getInteger("WhatCharakterIsSelected"), chosen) << "fixed for the scene";
    }
}

}  // namespace
}  // namespace zh::game::testing
