/*
 * Turns a level button into a scene load followed by the shared state of a fresh run, and keeps
 * the open flags of the locked levels in step with the save store and the lock objects. Tables
 * drive both halves: levelTable gives handler names and scenes, lockedLevel() gives lock fields
 * and flag keys. Run state changes only after the scene load was accepted.
 */
#include "game/progress/level_select.h"

#include <utility>

#include "game/progress/labels.h"
#include "game/progress/run_start.h"
#include "game/state/save_store.h"
#include "platform/engine/engine.h"

namespace zh::game {

namespace {

// The pack index starts at 0 and levels at 1: entry 0 binds LevelButton<1>, which reads
// levelTable[0] again.
template <std::size_t... I>
void addLevelButtons(Fields& f, std::index_sequence<I...>) {
    (f.handler(levelTable[I].buttonHandler, &LevelLoadManager::LevelButton<int(I) + 1>), ...);
}

// The marker of the class that serves the level before: 1 once that level was finished.
float markerBefore(int level) {
    return shared.FinishControllerLevel(classServingLevel(static_cast<float>(level - 1))).unlockMarker;
}

}  // namespace

void LevelLoadManager::describe(Fields& f) { addLevelButtons(f, std::make_index_sequence<levelTable.size()>{}); }

void LevelLoadManager::fixedUpdate() {
    SaveStore(engine()).SetFloat("ShowToutorial", shared.LevelLoadManager.ShowToutorial);
}

void beginLevelRun(Engine& engine, const LevelRow& row) {
    shared.LevelLoadManager.WhatLevelIsPlaying = static_cast<float>(row.level);
    shared.RewardedAddManager1.Button2 = 1;
    resetRun();
    if (row.level != 1) {
        engine.time().setTimeScale(1);
        return;
    }
    // The tries keeper counts this flag and sets it back to 0.
    shared.LevelLoadManager.Level1GetsLoad = 1;
    engine.time().setTimeScale(0);
}

bool beginLevelRun(Engine& engine, std::string_view scene) {
    for (const LevelRow& row : levelTable)
        if (row.scene == scene) {
            beginLevelRun(engine, row);
            return true;
        }
    return false;
}

void LevelLoadManager::enterLevel(const LevelRow& row) {
    if (!engine().scenes().load(std::string(row.scene))) return;  // refused: logged and told, nothing changes
    beginLevelRun(engine(), row);
}

void LevelUnlocker2::describe(Fields& f) {
    for (std::size_t i = 0; i < lockedLevelCount; ++i)
        f.field(lockedLevel(i).lockObject, locks_[i]).field(lockedLevel(i).openFlag, open_[i]);
}

// Has to come before the first update(), which writes open_ back: without this load the initial
// zeros would replace the saved flags.
void LevelUnlocker2::start() {
    SaveStore store(engine());
    for (std::size_t i = 0; i < lockedLevelCount; ++i) open_[i] = store.GetFloat(lockedLevel(i).openFlag);
}

void LevelUnlocker2::update() {
    SaveStore store(engine());
    // Saving precedes the marker check, so a flag raised below reaches its key in the next update.
    for (std::size_t i = 0; i < lockedLevelCount; ++i) store.SetFloat(lockedLevel(i).openFlag, open_[i]);
    for (std::size_t i = 0; i < lockedLevelCount; ++i)
        if (markerBefore(lockedLevel(i).level) == 1) open_[i] = 1;
    for (std::size_t i = 0; i < lockedLevelCount; ++i)
        if (open_[i] == 1) setShown(locks_[i], false);
}

}  // namespace zh::game
