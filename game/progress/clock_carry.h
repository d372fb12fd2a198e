#pragma once
// The carry of a clock held as minutes, seconds and ninths of a second, with its two labels
// written between the carries: in the frame a field wraps, its own label still shows the value
// before the wrap (the seconds show 60 once).
#include <cstdint>

#include "game/progress/frame_label.h"
#include "platform/core/game_object.h"

namespace zh::game {

inline constexpr float subSecondsPerSecond = 9;  // the sub-second count: ninths, a second at 9

// Ninths of 9 or more become a second (the excess is dropped), 60 seconds or more a minute.
void carryClock(std::int32_t& minutes, std::int32_t& seconds, float& subSeconds, const Ref<GameObject>& secondLabel,
                const Ref<GameObject>& minuteLabel);
// The same for a clock shown every frame, through labels that keep their Text and texts.
void carryClock(std::int32_t& minutes, std::int32_t& seconds, float& subSeconds, const Ref<GameObject>& secondLabel,
                FrameLabel& secondKept, const Ref<GameObject>& minuteLabel, FrameLabel& minuteKept);

}  // namespace zh::game
