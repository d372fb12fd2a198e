/*
 * Binds eight scene objects and one button handler by name; the handler shows the eight, records
 * the finished tutorial in the shared values and lets time run.
 */
#include "game/level/menus_tutorial.h"

#include "game/progress/labels.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"

namespace zh::game {

void Tutorial::describe(Fields& f) {
    f.field("Joystick", Joystick)
        .field("JumpButton", JumpButton)
        .field("Score", Score)
        .field("Score2", Score2)
        .field("MilliDisplay", MilliDisplay)
        .field("SecondDisplay", SecondDisplay)
        .field("MinuteDisplay", MinuteDisplay)
        .field("button", button);
    f.handler("Tutorial4ButtonGetsPressed", &Tutorial::Tutorial4ButtonGetsPressed);
}

void Tutorial::Tutorial4ButtonGetsPressed() {
    for (const Ref<GameObject>* shown :
         {&Joystick, &JumpButton, &Score, &Score2, &MilliDisplay, &SecondDisplay, &MinuteDisplay, &button})
        setShown(*shown, true);
    shared.Tutorial.TutorialFinished = 1;
    // PlayerController::timeRuns tests for exactly 1, so its walk, jump, die and wind sounds can
    // start from here on.
    engine().time().setTimeScale(1);
}

}  // namespace zh::game
