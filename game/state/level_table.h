#pragma once
// What differs from level to level where no class holds it as its own constants: the level's
// scene, the classes that serve it, and the names of its handlers, board, keys and label fields.
// Every per-level table of the game reads its names from here, so a level is written once. The
// classes' own constants (a finish class's T and C, a gravity class's rules, a mover's range) stay
// in their families' tables.
#include <array>
#include <cstddef>
#include <string_view>

#include "game/state/records.h"

namespace zh::game {

struct LevelRow {
    int level;                          // 1 to 10
    std::string_view scene;             // the level's scene, "Level 3"
    int finishClass;                    // K of FinishControllerLevelK, on the level's finish line
    std::string_view gravityClass;      // the gravity class in the level's scene
    std::string_view buttonHandler;     // LevelLoadManager's handler that loads it
    std::string_view lockObject;        // LevelUnlocker2's lock field; "" for level 1, always open
    std::string_view openFlag;          // LevelUnlocker2's open flag field and its key; "" for level 1
    std::string_view submitOperation;   // Leaderboard's operation that reaches the level's board
    std::string_view board;             // the leaderboard's name at the service
    std::string_view triedHandler;      // IsLevelCompleted's handler that sends "level_start"
    std::string_view completedHandler;  // IsLevelCompleted's handler that sends "level_complete"
    std::string_view pauseMenuHandler;  // StatsMenuDeath's handler for the pause panel's menu button
    std::string_view bestTimeLabel;     // BestTimesView's label field for the level's best time
};

// By level. Levels 3 to 6 are served by finish classes of other numbers.
inline constexpr std::array<LevelRow, levelCount> levelTable = {{
    {1, "Level 1", 1, "Level1Gravity", "Level1", "", "", "SubmitScoreToLeaderboardLevel1",
     "leaderboardlevel1besttime", "Level1Tried", "Level1Completed", "Level1PauseMenuButtonGetsPressed", "Level1BestTime"},
    {2, "Level 2", 2, "Level2Gravity", "Level2", "Level2Locked", "Level2Lockedfloat", "SubmitScoreToLeaderboardLevel2",
     "leaderboardlevel2besttime", "Level2Tried", "Level2Completed", "Level2PauseMenuButtonGetsPressed", "Level2BestTime"},
    {3, "Level 3", 5, "Level3Gravity", "Level3", "Level3Locked", "Level3Lockedfloat", "SubmitScoreToLeaderboardLevel3",
     "leaderboardlevel3besttime", "Level3Tried", "Level3Completed", "Level3PauseMenuButtonGetsPressed", "Level3BestTime"},
    {4, "Level 4", 3, "Level4Gravity", "Level4", "Level4Locked", "Level4Lockedfloat", "SubmitScoreToLeaderboardLevel4",
     "leaderboardlevel4besttime", "Level4Tried", "Level4Completed", "Level4PauseMenuButtonGetsPressed", "Level4BestTime"},
    {5, "Level 5", 6, "Level5Gravity", "Level5", "Level5Locked", "Level5Lockedfloat", "SubmitScoreToLeaderboardLevel5",
     "leaderboardlevel5besttime", "Level5Tried", "Level5Completed", "Level5PauseMenuButtonGetsPressed", "Level5BestTime"},
    {6, "Level 6", 4, "Level6Gravity", "Level6", "Level6Locked", "Level6Lockedfloat", "SubmitScoreToLeaderboardLevel6",
     "leaderboardlevel6besttime", "Level6Tried", "Level6Completed", "Level6PauseMenuButtonGetsPressed", "Level6BestTime"},
    {7, "Level 7", 7, "Level7Gravity", "Level7", "Level7Locked", "Level7Lockedfloat", "SubmitScoreToLeaderboardLevel7",
     "leaderboardlevel7besttime", "Level7Tried", "Level7Completed", "Level7PauseMenuButtonGetsPressed", "Level7BestTime"},
    {8, "Level 8", 8, "Level8Gravity", "Level8", "Level8Locked", "Level8Lockedfloat", "SubmitScoreToLeaderboardLevel8",
     "leaderboardlevel8besttime", "Level8Tried", "Level8Completed", "Level8PauseMenuButtonGetsPressed", "Level8BestTime"},
    {9, "Level 9", 9, "Level9Gravity", "Level9", "Level9Locked", "Level9Lockedfloat", "SubmitScoreToLeaderboardLevel9",
     "leaderboardlevel9besttime", "Level9Tried", "Level9Completed", "Level9PauseMenuButtonGetsPressed", "Level9BestTime"},
    {10, "Level 10", 10, "Level10Gravity", "Level10", "Level10Locked", "Level10Lockedfloat",
     "SubmitScoreToLeaderboardLevel10", "leaderboardlevel10besttime", "Level10Tried", "Level10Completed",
     "Level10PauseMenuButtonGetsPressed", "Level10BestTime"},
}};

// The row of `level`; nullptr unless it is 1 to 10.
constexpr const LevelRow* levelRow(int level) {
    return level >= 1 && level <= levelCount ? &levelTable[static_cast<std::size_t>(level - 1)] : nullptr;
}

// The level a finish class serves; 0 for a class number no level uses.
constexpr int levelServedByClass(int classNumber) {
    for (const LevelRow& row : levelTable)
        if (row.finishClass == classNumber) return row.level;
    return 0;
}

// The levels that start locked (2 to 10), which LevelUnlocker2 keeps.
inline constexpr std::size_t lockedLevelCount = levelCount - 1;
constexpr const LevelRow& lockedLevel(std::size_t index) { return levelTable[index + 1]; }  // index 0 is level 2

}  // namespace zh::game
