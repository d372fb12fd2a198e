#pragma once
// Handlers that report to the analytics service: a level tried and completed (with its number)
// and the custom event of level 1. Scenes bind them to buttons; nothing looks at the result.
#include <array>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// The two handlers of one level, by the level number in their names.
struct LevelEventHandlers {
    int level;                   // "level_index" sent by both
    std::string_view tried;      // sends "level_start"
    std::string_view completed;  // sends "level_complete"
};

inline constexpr std::array<LevelEventHandlers, 10> levelEventHandlers = {{
    {1, "Level1Tried", "Level1Completed"},
    {2, "Level2Tried", "Level2Completed"},
    {3, "Level3Tried", "Level3Completed"},
    {4, "Level4Tried", "Level4Completed"},
    {5, "Level5Tried", "Level5Completed"},
    {6, "Level6Tried", "Level6Completed"},
    {7, "Level7Tried", "Level7Completed"},
    {8, "Level8Tried", "Level8Completed"},
    {9, "Level9Tried", "Level9Completed"},
    {10, "Level10Tried", "Level10Completed"},
}};

class IsLevelCompleted : public Behaviour {
public:
    void describe(Fields& f) override;  // the twenty handlers, by their names in levelEventHandlers

    template <int Level>
    void Tried() { send("level_start", Level); }  // LevelNTried
    template <int Level>
    void Completed() { send("level_complete", Level); }  // LevelNCompleted

private:
    void send(std::string_view event, int level);
};

class Level1CustomEvent : public Behaviour {
public:
    void describe(Fields& f) override { f.handler("Level1Finished", &Level1CustomEvent::Level1Finished); }
    void Level1Finished();  // sends "Level1" with no values
};

}  // namespace zh::game
