#pragma once
// Lets the character ride a moving platform: while they touch, the character is a child of the
// platform, so the platform's moves carry it along.
#include "platform/core/behaviour.h"

namespace zh::game {

class PlayerStayOnPlattform : public Behaviour {
public:
    void onCollisionEnter(GameObject& other) override;
    void onCollisionExit(GameObject& other) override;
};

}  // namespace zh::game
