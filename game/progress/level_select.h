#pragma once
// The level-select screen: the ten level buttons (LevelLoadManager) and the locks over levels 2
// to 10 (LevelUnlocker2), which turn a finish's unlock marker into the level's saved open flag.
#include <array>
#include <string_view>

#include "game/state/level_table.h"
#include "game/state/shared_values.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// The state a level's run begins with, as its button sets it once the scene is requested: the
// level noted, the video offered again, a fresh run, time running except for level 1, which
// begins stopped for its tutorial and counts as a try.
void beginLevelRun(Engine& engine, const LevelRow& row);
// The same for a scene entered without its button (the first scene of a session); false when the
// scene is not a level's.
bool beginLevelRun(Engine& engine, std::string_view scene);

class LevelLoadManager : public Behaviour {
public:
    void describe(Fields& f) override;
    void fixedUpdate() override;  // writes ShowToutorial (shared values) to "ShowToutorial"

    // LevelN: loads "Level N", notes the level and offers the rewarded video again. Each entry is
    // a fresh run: clock and coin count to 0, time running, except that level 1 begins stopped
    // for its tutorial (and counts as a try). A level whose scene is missing does nothing.
    template <int Level>
    void LevelButton() { enterLevel(levelTable[Level - 1]); }

private:
    void enterLevel(const LevelRow& row);
};

class LevelUnlocker2 : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;   // the lock load
    void update() override;  // the lock step

    float& openFlag(int level) { return open_.at(static_cast<std::size_t>(level - 2)); }  // throws outside 2..10

private:
    // By lockedLevel(): index 0 is level 2.
    std::array<Ref<GameObject>, lockedLevelCount> locks_;
    std::array<float, lockedLevelCount> open_{};
};

}  // namespace zh::game
