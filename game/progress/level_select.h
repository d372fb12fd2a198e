#pragma once
// The level-select screen: the ten level buttons (LevelLoadManager) and the locks over levels 2
// to 10 (LevelUnlocker2), which turn a finish's unlock marker into the level's saved open flag.
#include <array>
#include <string_view>

#include "game/state/shared_values.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// One level button: its handler and the scene it loads.
struct LevelButtonRow {
    int level;
    std::string_view handler;  // the handler's name
    std::string_view scene;    // the level's scene
};

inline constexpr std::array<LevelButtonRow, levelCount> levelButtonRows = {{
    {1, "Level1", "Level 1"}, {2, "Level2", "Level 2"}, {3, "Level3", "Level 3"}, {4, "Level4", "Level 4"},
    {5, "Level5", "Level 5"}, {6, "Level6", "Level 6"}, {7, "Level7", "Level 7"}, {8, "Level8", "Level 8"},
    {9, "Level9", "Level 9"}, {10, "Level10", "Level 10"},
}};

// The state a level's run begins with, as its button sets it once the scene is requested: the
// level noted, the video offered again, a fresh run, time running except for level 1, which
// begins stopped for its tutorial and counts as a try.
void beginLevelRun(Engine& engine, const LevelButtonRow& row);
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
    void LevelButton() { enterLevel(levelButtonRows[Level - 1]); }

private:
    void enterLevel(const LevelButtonRow& row);
};

// The lock over one level: the field names of its lock object and of its open flag, which is
// also the key. The level opens when the class serving the level before it raised its marker.
struct LevelLockRow {
    int level;                     // 2 to 10
    std::string_view lockObject;   // the object that marks the button as locked
    std::string_view openFlag;     // 1: open (although the name says locked); also its key
};

inline constexpr std::array<LevelLockRow, levelCount - 1> levelLockRows = {{
    {2, "Level2Locked", "Level2Lockedfloat"}, {3, "Level3Locked", "Level3Lockedfloat"},
    {4, "Level4Locked", "Level4Lockedfloat"}, {5, "Level5Locked", "Level5Lockedfloat"},
    {6, "Level6Locked", "Level6Lockedfloat"}, {7, "Level7Locked", "Level7Lockedfloat"},
    {8, "Level8Locked", "Level8Lockedfloat"}, {9, "Level9Locked", "Level9Lockedfloat"},
    {10, "Level10Locked", "Level10Lockedfloat"},
}};

class LevelUnlocker2 : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;   // the lock load
    void update() override;  // the lock step

    float& openFlag(int level) { return open_.at(static_cast<std::size_t>(level - 2)); }  // throws outside 2..10

private:
    std::array<Ref<GameObject>, levelLockRows.size()> locks_;
    std::array<float, levelLockRows.size()> open_{};
};

}  // namespace zh::game
