/*
 * Adds the frame's time to the shared clock while the run counts, passes the sums to carryClock()
 * and sets the visibility of the three labels. Counting comes before carrying, so the carry works
 * on this frame's sum. Carrying and the visibility check also run while counting is held back.
 */
#include "game/level/lap_time_manager.h"

#include <initializer_list>

#include "game/progress/clock_carry.h"
#include "game/progress/labels.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"

namespace zh::game {

void LapTimeManager::describe(Fields& f) {
    f.field("MinuteBox", MinuteBox).field("SecondBox", SecondBox).field("MilliBox", MilliBox);
}

bool LapTimeManager::running() const {
    return shared.Tutorial.TutorialFinished == 1 || shared.LevelLoadManager.WhatLevelIsPlaying != 1;
}

void LapTimeManager::countSubSeconds() {
    auto& clock = shared.LapTimeManager;
    clock.MilliCount += engine().time().deltaTime() * subSecondsPerSecond;
    std::string_view shown = milliKept_.wholeNumber(clock.MilliCount);
    if (clock.MilliDisplay != shown) clock.MilliDisplay = shown;
    milliKept_.write(MilliBox, clock.MilliDisplay);
}

void LapTimeManager::carry() {
    auto& clock = shared.LapTimeManager;
    carryClock(clock.MinuteCount, clock.SecondCount, clock.MilliCount, SecondBox, secondKept_, MinuteBox, minuteKept_);
}

// Time scale 0 hides the labels and scale 1 shows them. In level 1 at scale 1 with the tutorial
// unfinished, neither case applies and the labels stay as they were.
void LapTimeManager::showOrHide() {
    float scale = engine().time().timeScale();
    bool levelOne = shared.LevelLoadManager.WhatLevelIsPlaying == 1;
    bool shown = scale == 1 && (!levelOne || shared.Tutorial.TutorialFinished == 1);
    if (scale == 0 || shown)
        for (const Ref<GameObject>* box : {&MilliBox, &MinuteBox, &SecondBox}) setShown(*box, shown);
}

void LapTimeManager::update() {
    if (running()) countSubSeconds();
    carry();
    showOrHide();
}

}  // namespace zh::game
