#pragma once
// The constants of the ten finish classes FinishControllerLevel1 ... FinishControllerLevel10, by
// class number K. The class's names and its unlock marker are in finishClassRows and the level it
// serves in levelTable (game/state); this table adds what only the finish line uses.
#include <array>

#include "game/state/shared_values.h"

namespace zh::game {

// What a finish class does beyond the common steps.
enum class FinishExtra {
    none,
    frankensteinUnlocker2,  // finish step and menu handler set FrankensteinUnlocker2 to 1
    frankensteinUnlocker3,  // finish step sets FrankensteinUnlocker3 to 1; every frame writes
                            // Frankenstein3Unlock to its key
};

struct FinishRow {
    int classNumber;                  // K, the row of finishClassRows with the names
    int timeAllowance;                // T, seconds: one coin for each whole second under it
    int completionBonus;              // C, coins for reaching the finish
    FinishExtra extra;                // a special character this class unlocks, if any
};

// By class number: classes 3 to 6 serve levels 4, 6, 3 and 5 (levelTable). A class submits
// through the Leaderboard operation of the level it serves.
inline constexpr std::array<FinishRow, finishClassCount> finishRows = {{
    {1, 50, 50, FinishExtra::none},
    {2, 80, 60, FinishExtra::none},
    {3, 150, 150, FinishExtra::none},
    {4, 200, 200, FinishExtra::none},
    {5, 100, 100, FinishExtra::none},
    {6, 150, 150, FinishExtra::frankensteinUnlocker2},
    {7, 250, 250, FinishExtra::none},
    {8, 200, 250, FinishExtra::none},
    {9, 500, 400, FinishExtra::none},
    {10, 1200, 1000, FinishExtra::frankensteinUnlocker3},
}};

// The time bonus: T less the whole seconds of the run, never below 0; the sub-second count
// plays no part.
float timeBonus(int timeAllowance, int minutes, int seconds);

}  // namespace zh::game
