#pragma once
// A second, simpler touch drive: a touch on the right half of the screen pushes the character
// right, one on the left half pushes it left. It works beside the joystick, not instead of it.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/physics/rigid_body.h"

namespace zh::game {

class MobileMovement : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;
    void update() override;
    // Pushes the character by moveSpeed × horizontalInput × frame time (a continuous force).
    void RunCharacter(float horizontalInput);

    float moveSpeed = 300;      // force per unit of input per second of frame time
    Ref<GameObject> character;  // the object to push

private:
    Ref<RigidBody> characterBody;  // the rigid body of `character`
    float ScreenWidth = 0;         // pixels, taken once
};

}  // namespace zh::game
