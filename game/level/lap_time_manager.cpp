#include "game/level/lap_time_manager.h"

#include <initializer_list>

#include "game/level/number_text.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/ui/text.h"

namespace zh::game {

namespace {
void setLabel(const Ref<GameObject>& box, std::string_view text) {
    if (GameObject* object = box.get())
        if (Text* label = object->get<Text>()) label->setText(text);
}

void show(const Ref<GameObject>& box, bool shown) {
    if (GameObject* object = box.get()) object->setActive(shown);
}
}  // namespace

void LapTimeManager::describe(Fields& f) {
    f.field("MinuteBox", MinuteBox).field("SecondBox", SecondBox).field("MilliBox", MilliBox);
}

bool LapTimeManager::running() const {
    return shared.Tutorial.TutorialFinished == 1 || shared.LevelLoadManager.WhatLevelIsPlaying != 1;
}

void LapTimeManager::countSubSeconds() {
    auto& clock = shared.LapTimeManager;
    clock.MilliCount += engine().time().deltaTime() * subSecondsPerSecond;
    clock.MilliDisplay = wholeNumberText(clock.MilliCount).view();
    setLabel(MilliBox, clock.MilliDisplay);
}

// Each label is written between the carries, so in the frame a field wraps its own label still
// shows the value before the wrap (the seconds show 60 once).
void LapTimeManager::carry() {
    auto& clock = shared.LapTimeManager;
    if (clock.MilliCount >= subSecondsPerSecond) {
        clock.MilliCount = 0;  // what lies above 9 is dropped
        clock.SecondCount += 1;
    }
    setLabel(SecondBox, clockFieldText(clock.SecondCount, '.'));
    if (clock.SecondCount >= 60) {
        clock.SecondCount = 0;
        clock.MinuteCount += 1;
    }
    setLabel(MinuteBox, clockFieldText(clock.MinuteCount, ':'));
}

void LapTimeManager::showOrHide() {
    float scale = engine().time().timeScale();
    bool levelOne = shared.LevelLoadManager.WhatLevelIsPlaying == 1;
    bool shown = scale == 1 && (!levelOne || shared.Tutorial.TutorialFinished == 1);
    if (scale == 0 || shown)
        for (const Ref<GameObject>* box : {&MilliBox, &MinuteBox, &SecondBox}) show(*box, shown);
}

void LapTimeManager::update() {
    if (running()) countSubSeconds();
    carry();
    showOrHide();
}

}  // namespace zh::game
