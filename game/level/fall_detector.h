#pragma once
// Keeps the level's fall trigger under the camera as it moves sideways, at the trigger's own height.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class FallDetector : public Behaviour {
public:
    void describe(Fields& f) override;
    void update() override;

    Ref<GameObject> Camera;  // the camera object it follows
};

}  // namespace zh::game
