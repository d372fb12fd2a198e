/*
 * Checks which level locks are shown, what the level buttons and the main menu reset, and which
 * scene they load. Progress passes through two places: unlock markers in the shared process
 * values, which a new RunWorld clears, and saved keys in the store, which can outlive a world. The
 * lock tests set a marker or a key, run frames and read which lock objects are still active. The
 * button tests dirty the clock, coins and time scale first, so that a reset which does not happen
 * shows up.
 */
#include "game/progress/level_select.h"

#include <gtest/gtest.h>

#include "game/progress/main_menu.h"
#include "platform/content/registry.h"
#include "run_world.h"

namespace zh::game::testing {
namespace {

// The level-select screen with its nine lock objects, bound as the start scene binds them.
struct LockScreen {
    // Points into the object created in the world's scene, so it is valid only while that scene
    // lives.
    LevelUnlocker2* unlocker = nullptr;
    std::map<int, Ref<GameObject>> locks;  // by level

    // Binding comes before waking, so the unlocker already has its lock objects when it starts.
    // The world must outlive this screen, because the locks are objects of its active scene.
    explicit LockScreen(RunWorld& world) {
        GameObject& o = world.object("LevelSelect");
        unlocker = &o.add<LevelUnlocker2>();
        struct Binder final : Fields {
            RunWorld& world;
            LockScreen& screen;
            Binder(RunWorld& w, LockScreen& s) : world(w), screen(s) {}
            Fields& visit(std::string_view name, FieldTarget target, Range) override {
                auto* slot = std::get_if<ObjectSlot>(&target);
                if (!slot) return *this;
                GameObject& lock = world.object(std::string(name));
                slot->assign(&lock);
                // Skips the five letters of "Level"; stoi then stops at the first character that
                // is not a digit, so "Level10Locked" gives 10. A field with another name pattern
                // would throw or land under a wrong level.
                screen.locks[std::stoi(std::string(name.substr(5)))] = lock.ref();  // "Level7Locked"
                return *this;
            }
        } binder{world, *this};
        unlocker->describe(binder);
        world.scene().wake(o);
    }
    std::vector<int> lockedLevels() const {
        std::vector<int> result;
        // The map is ordered by level, so the result ascends and can be compared directly with
        // levelsFrom.
        for (const auto& [level, lock] : locks)
            if (lock->activeSelf()) result.push_back(level);
        return result;
    }
};

// Returns first to levelCount in ascending order, and an empty list when first lies beyond the
// last level.
std::vector<int> levelsFrom(int first) {
    std::vector<int> result;
    for (int n = first; n <= levelCount; ++n) result.push_back(n);
    return result;
}

TEST(LevelLocks, FinishingALevelOpensTheNextForGood) {
    // Declared outside the inner block so that the store survives the first world and can be
    // handed to the second.
    std::unique_ptr<Store> kept;
    {
        RunWorld world;
        LockScreen screen(world);
        world.frames(1);
        EXPECT_EQ(screen.lockedLevels(), levelsFrom(2));  // a fresh install: only level 1 is open
        shared.FinishControllerLevel(1).unlockMarker = 1;  // level 1 finished
        world.frames(1);
        EXPECT_EQ(screen.lockedLevels(), levelsFrom(3));
        EXPECT_EQ(world.save().GetFloat("Level2Lockedfloat"), 0);  // the key follows a frame later
        world.frames(1);
        EXPECT_EQ(world.save().GetFloat("Level2Lockedfloat"), 1);
        // Moving the pointer leaves the store object where it is, so the raw pointer the engine
        // was given stays valid until the first world is destroyed.
        kept = std::move(world.store);
        kept->save();
    }
    RunWorld restarted(std::move(kept));  // a new process: every unlock marker is 0 again
    LockScreen screen(restarted);
    restarted.frames(1);
    // The marker is gone by now, so level 2 can only be open because its saved key was read back.
    EXPECT_EQ(screen.lockedLevels(), levelsFrom(3));
}

TEST(LevelLocks, EachMarkerOpensOnlyTheLevelAfterTheOneItsClassServes) {
    for (int finished = 1; finished <= levelCount; ++finished) {
        // A new world per round clears the markers and the store; otherwise levels opened in
        // earlier rounds would stay open.
        RunWorld world;
        LockScreen screen(world);
        // Class numbers and level numbers differ (class 3 serves level 4), so the class is looked
        // up from the level instead of using the number directly.
        shared.FinishControllerLevel(classServingLevel(float(finished))).unlockMarker = 1;
        world.frames(1);
        std::vector<int> expected = levelsFrom(2);
        // Erases by value: for level 10 it looks for 11, finds nothing and leaves levels 2 to 10
        // locked.
        std::erase(expected, finished + 1);  // finishing level 10 opens nothing
        EXPECT_EQ(screen.lockedLevels(), expected) << "level " << finished << " finished";
    }
}

TEST(LevelLocks, AnOddOpenFlagKeepsItsLockUntilTheLevelBeforeIsFinished) {
    RunWorld world;
    // A value of 2 is neither the closed 0 nor the open 1. The unlocker must not treat it as open
    // nor overwrite it, until the marker of level 4 opens level 5 and the key becomes 1.
    world.save().SetFloat("Level5Lockedfloat", 2);
    LockScreen screen(world);
    world.frames(2);
    EXPECT_TRUE(screen.locks[5]->activeSelf());
    EXPECT_EQ(world.save().GetFloat("Level5Lockedfloat"), 2);
    shared.FinishControllerLevel(3).unlockMarker = 1;  // class 3 serves level 4
    world.frames(2);
    EXPECT_FALSE(screen.locks[5]->activeSelf());
    EXPECT_EQ(world.save().GetFloat("Level5Lockedfloat"), 1);
}

// Every level button starts a fresh run, also right after a finish left the clock and the time
// scale behind; level 1 begins stopped for its tutorial and counts as a try.
TEST(LevelButtons, EachLevelButtonLoadsItsSceneAndStartsAFreshRun) {
    Registry registry;
    registry.add<LevelLoadManager>("LevelLoadManager");
    for (const LevelRow& row : levelTable) {
        SCOPED_TRACE(row.scene);
        RunWorld world;
        auto& manager = world.add<LevelLoadManager>("Levels");
        // The state a finished run leaves behind: stopped time, a clock at 1:23 and nine coins.
        // The button has to clear all of it.
        world.engine.time().setTimeScale(0);
        shared.LapTimeManager = {1, 23, 4.5f};
        shared.CoinCollecter.CoinScore = 9;
        const HandlerCall* call = registry.handler("LevelLoadManager", row.buttonHandler);
        ASSERT_NE(call, nullptr);
        // The handler is fetched by its registered name and called as a scene would call it.
        // std::get throws if it was registered with a different signature.
        std::get<std::function<void(Behaviour&)>>(*call)(manager);
        EXPECT_EQ(shared.LevelLoadManager.WhatLevelIsPlaying, row.level);
        EXPECT_EQ(shared.RewardedAddManager1.Button2, 1);
        EXPECT_EQ(shared.LapTimeManager.MinuteCount, 0);
        EXPECT_EQ(shared.LapTimeManager.SecondCount, 0);
        EXPECT_EQ(shared.LapTimeManager.MilliCount, 0);
        EXPECT_EQ(shared.CoinCollecter.CoinScore, 0);
        EXPECT_EQ(world.engine.time().timeScale(), row.level == 1 ? 0 : 1);
        EXPECT_EQ(shared.LevelLoadManager.Level1GetsLoad, row.level == 1 ? 1 : 0);
        // The load takes effect during the next frame, so the values above are checked before it
        // and the active scene after it.
        world.frames(1);
        EXPECT_EQ(world.engine.scenes().active()->name(), row.scene);
    }
}

TEST(LevelButtons, AButtonForAMissingSceneLogsAndDoesNothing) {
    RunWorld world;
    // Leaves "Level 5" out of the build order, so its button has nothing to load. The playing
    // level and the stopped time must then stay as they were, which means the scene is checked
    // before anything is reset.
    world.engine.scenes().setBuildOrder({"Start Scene", "Level 1"});
    auto& manager = world.add<LevelLoadManager>("Levels");
    shared.LevelLoadManager.WhatLevelIsPlaying = 1;
    world.engine.time().setTimeScale(0);
    manager.LevelButton<5>();
    EXPECT_TRUE(log().contains("Scene 'Level 5' couldn't be loaded"));
    EXPECT_EQ(shared.LevelLoadManager.WhatLevelIsPlaying, 1);
    EXPECT_EQ(world.engine.time().timeScale(), 0);
    world.frames(1);
    EXPECT_EQ(world.engine.scenes().active()->name(), "Start Scene");
}

TEST(LevelButtons, ShowToutorialIsWrittenAsZeroEveryFixedStep) {
    RunWorld world;
    world.save().SetFloat("ShowToutorial", 1);
    world.add<LevelLoadManager>("Levels");
    // The write belongs to the fixed step, not to the frame, so the frames are made longer than
    // the default 1/60 s; together they cover 0.1 s.
    world.frames(2, 0.05f);
    EXPECT_EQ(world.save().GetFloat("ShowToutorial"), 0);
}

TEST(MainMenu, PlayGameLoadsTheNextSceneAndRestartsTheRun) {
    RunWorld world;
    auto& menu = world.add<MainMenu>("MainMenu");
    world.engine.time().setTimeScale(0);
    shared.LapTimeManager = {2, 10, 3};
    shared.CoinCollecter.CoinScore = 4;
    shared.LevelLoadManager.WhatLevelIsPlaying = 6;
    menu.PlayGame();
    EXPECT_EQ(world.engine.time().timeScale(), 1);
    EXPECT_EQ(shared.LapTimeManager.MinuteCount + shared.LapTimeManager.SecondCount, 0);
    EXPECT_EQ(shared.LapTimeManager.MilliCount, 0);
    EXPECT_EQ(shared.CoinCollecter.CoinScore, 0);
    EXPECT_EQ(shared.LevelLoadManager.WhatLevelIsPlaying, 6);  // not the run start's business
    // Unlike the level buttons, which set this to 1, PlayGame leaves it at 0.
    EXPECT_EQ(shared.RewardedAddManager1.Button2, 0);
    world.frames(1);
    EXPECT_EQ(world.engine.scenes().active()->name(), "Level 1");
    world.add<MainMenu>("QuitButton").QuitGame();  // `menu` went with the start scene
    EXPECT_TRUE(log().contains("Quit"));
    EXPECT_TRUE(world.engine.quitRequested());
}

}  // namespace
}  // namespace zh::game::testing
