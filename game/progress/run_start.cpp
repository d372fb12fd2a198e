/*
 * Zeroes the run clock and coin score in the shared values, touching nothing saved.
 */
#include "game/progress/run_start.h"

#include "game/state/shared_values.h"

namespace zh::game {

void resetRun() {
    auto& clock = shared.LapTimeManager;
    clock.MinuteCount = 0;
    clock.SecondCount = 0;
    clock.MilliCount = 0;
    shared.CoinCollecter.CoinScore = 0;
}

}  // namespace zh::game
