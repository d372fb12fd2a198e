#pragma once
// The last page of level 1's tutorial: shows the game's controls and displays and lets time run.
// The pages before it are plain panels that the scene's buttons show and hide.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class Tutorial : public Behaviour {
public:
    void describe(Fields& f) override;
    // Shows the eight objects in order, sets TutorialFinished to 1 and the time scale to 1.
    void Tutorial4ButtonGetsPressed();

    Ref<GameObject> Joystick, JumpButton;           // the game controls
    Ref<GameObject> Score, Score2;                  // the coin count display
    Ref<GameObject> MilliDisplay, SecondDisplay, MinuteDisplay;  // the run clock's labels
    Ref<GameObject> button;                         // one further in-level button
};

}  // namespace zh::game
