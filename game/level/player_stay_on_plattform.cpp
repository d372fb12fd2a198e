#include "game/level/player_stay_on_plattform.h"

namespace zh::game {

void PlayerStayOnPlattform::onCollisionEnter(GameObject& other) {
    if (other.compareTag("Player")) other.transform().setParent(&transform(), true);
}

void PlayerStayOnPlattform::onCollisionExit(GameObject& other) {
    // Only this platform lets go: stepping from one platform onto another ends the first contact
    // after the second began, and must not drop the rider from the new one.
    if (other.compareTag("Player") && other.transform().parent() == &transform())
        other.transform().setParent(nullptr, true);
}

}  // namespace zh::game
