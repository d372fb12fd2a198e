/*
 * Adds clock values without leaving the 32-bit range, and compares a finished run with the stored
 * record field by field.
 */
#include "game/progress/best_time.h"

#include <algorithm>
#include <limits>

namespace zh::game {

std::int32_t saturatingAdd(std::int32_t a, std::int64_t b) {
    using limits = std::numeric_limits<std::int32_t>;
    // Clamping b first keeps the 64-bit sum itself from overflowing.
    std::int64_t sum = std::int64_t{a} + std::clamp<std::int64_t>(b, limits::min(), limits::max());
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, limits::min(), limits::max()));
}

void applyBestTimeRule(BestTime& best, std::int32_t minutes, std::int32_t seconds, float subSeconds) {
    const BestTime run{minutes, seconds, subSeconds, 1};
    // After a first run fills the record, the tests below compare it with itself and change
    // nothing.
    if (best.isSet == 0) best = run;
    if (best.isSet != 1) return;
    if (minutes < best.minutes) best = run;
    if (minutes == best.minutes && seconds < best.seconds) best = run;
    if (minutes == best.minutes && seconds == best.seconds && best.subSeconds > subSeconds) best = run;
}

}  // namespace zh::game
