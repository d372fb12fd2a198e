#pragma once
// The run clock: whole minutes, whole seconds and a sub-second count in ninths of a second, kept
// in the shared values so the finish line can copy them, and shown in three labels.
#include "game/progress/frame_label.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class LapTimeManager : public Behaviour {
public:
    void describe(Fields& f) override;
    void update() override;

    Ref<GameObject> MinuteBox;  // label of the minutes, "03:"
    Ref<GameObject> SecondBox;  // label of the seconds, "07."
    Ref<GameObject> MilliBox;   // label of the sub-second count, "4"

private:
    bool running() const;  // in level 1 only once its tutorial was closed
    void countSubSeconds();
    void carry();
    void showOrHide();

    FrameLabel minuteKept_, secondKept_, milliKept_;
};

}  // namespace zh::game
