/*
 * Moves a clock's overflow up from field to field; the longer form does the work, and the shorter
 * one lends it temporary label caches.
 */
#include "game/progress/clock_carry.h"

#include "game/progress/best_time.h"

namespace zh::game {

void carryClock(std::int32_t& minutes, std::int32_t& seconds, float& subSeconds, const Ref<GameObject>& secondLabel,
                FrameLabel& secondKept, const Ref<GameObject>& minuteLabel, FrameLabel& minuteKept) {
    if (subSeconds >= subSecondsPerSecond) {
        subSeconds = 0;
        seconds = saturatingAdd(seconds, 1);
    }
    // Written before the wrap: from 59 seconds and 9 ninths the label shows 60, while seconds ends
    // at 0.
    secondKept.write(secondLabel, secondKept.clockField(seconds, '.'));
    if (seconds >= 60) {
        seconds = 0;
        minutes = saturatingAdd(minutes, 1);
    }
    minuteKept.write(minuteLabel, minuteKept.clockField(minutes, ':'));
}

void carryClock(std::int32_t& minutes, std::int32_t& seconds, float& subSeconds, const Ref<GameObject>& secondLabel,
                const Ref<GameObject>& minuteLabel) {
    // New caches are empty, so each call looks up both Texts and formats both numbers.
    FrameLabel secondKept, minuteKept;
    carryClock(minutes, seconds, subSeconds, secondLabel, secondKept, minuteLabel, minuteKept);
}

}  // namespace zh::game
