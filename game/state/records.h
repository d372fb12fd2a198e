#pragma once
// The level records the two record keepers hold as class-wide values: plain data, so that they sit
// in the shared values and go back to their start with them.
#include <array>
#include <cstdint>

namespace zh::game {

inline constexpr int levelCount = 10;  // "Level 1" ... "Level 10"

// A level's best time, or the totals' time.
struct BestTime {
    std::int32_t minutes = 0;  // whole minutes
    std::int32_t seconds = 0;  // whole seconds, 0 to 59 once carried
    float subSeconds = 0;      // ninths of a second
    float isSet = 0;           // 0: no best time yet; 1: the values above hold one; else frozen
};

// One level's records, or the totals.
struct Record {
    BestTime best;         // BestTimeMinuteDisplayint, ...SecondDisplayint, ...MilliDisplayfloat, ...isSet
    float MostCoins = 0;   // largest reward total of a finished run
    float counter = 0;     // deaths or tries, as the keeper's row says
    float Finishes = 0;    // finished runs
};

// A keeper class's class-wide records: levels 1 to 10 and the totals. The tries keeper's total
// seconds and minutes are floats; the statistics keeper uses the integers in `total.best`.
struct KeeperRecords {
    std::array<Record, levelCount> levels{};  // levels 1 to 10 at index 0 to 9
    Record total;                             // the totals over the ten levels
    float totalSecondsFloat = 0;  // the tries keeper's total seconds
    float totalMinutesFloat = 0;  // the tries keeper's total minutes
};

}  // namespace zh::game
