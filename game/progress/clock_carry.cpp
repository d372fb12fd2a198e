#include "game/progress/clock_carry.h"

#include "game/level/number_text.h"
#include "game/progress/best_time.h"
#include "game/progress/labels.h"

namespace zh::game {

void carryClock(std::int32_t& minutes, std::int32_t& seconds, float& subSeconds, const Ref<GameObject>& secondLabel,
                const Ref<GameObject>& minuteLabel) {
    if (subSeconds >= subSecondsPerSecond) {
        subSeconds = 0;
        seconds = saturatingAdd(seconds, 1);
    }
    setLabel(secondLabel, clockFieldText(seconds, '.'));
    if (seconds >= 60) {
        seconds = 0;
        minutes = saturatingAdd(minutes, 1);
    }
    setLabel(minuteLabel, clockFieldText(minutes, ':'));
}

}  // namespace zh::game
