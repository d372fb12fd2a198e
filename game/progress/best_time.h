#pragma once
// A level's best time and the rule that replaces it: only a strictly shorter run, compared by
// minutes, then seconds, then the unrounded sub-second count.
#include <cstdint>

#include "game/state/records.h"

namespace zh::game {

// a + b held inside 32 bits: records are read from the store unchecked, and a stored value at
// the limit must not overflow when a carry adds to it.
std::int32_t saturatingAdd(std::int32_t a, std::int64_t b);

// Applies the four tests in order, each on what the one before left. A flag that is neither 0
// nor 1 blocks them all.
void applyBestTimeRule(BestTime& best, std::int32_t minutes, std::int32_t seconds, float subSeconds);

}  // namespace zh::game
