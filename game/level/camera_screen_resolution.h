#pragma once
// Holds the main camera's view width in world units at its value when the scene started, so a
// change of aspect (the device turning) changes the visible height instead.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class CameraScreenResolution : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;
    void update() override;

    bool maintanwith = true;  // whether the view width is held

private:
    float defaultwidht = 0;  // the view's half-width at the start, world units
};

}  // namespace zh::game
