#pragma once
// The saved keys and the label fields of the keepers' records, for levels 1 to 10 (index 0 to 9)
// and the totals (index 10), built once from the families' patterns.
#include <array>
#include <string>

#include "game/state/shared_values.h"

namespace zh::game {

inline constexpr int totalIndex = levelCount;  // the totals follow the ten levels

struct RecordNames {
    std::string minute, second, subSecond, isSet;  // the best time
    std::string mostCoins, deaths, tries, finishes;
};

// Keys: "Level3BestTimeMinuteDisplayint" ... and "TotalBestTimeMinuteDisplayint" ...; the label
// fields have no isSet.
const std::array<RecordNames, levelCount + 1>& recordKeys();
const std::array<RecordNames, levelCount + 1>& recordLabelFields();

}  // namespace zh::game
