/*
 * Turns each current touch into a sideways push: start caches the screen width and the rigid body,
 * update picks a direction per touch, and RunCharacter applies the force.
 */
#include "game/level/mobile_movement.h"

#include "platform/engine/engine.h"

namespace zh::game {

void MobileMovement::describe(Fields& f) {
    f.field("moveSpeed", moveSpeed, {0, 100000}).field("character", character);
    f.handler("RunCharacter", &MobileMovement::RunCharacter);
}

void MobileMovement::start() {
    ScreenWidth = static_cast<float>(engine().input().screenWidth());
    if (GameObject* c = character.get()) characterBody = c->getRef<RigidBody>();
}

void MobileMovement::update() {
    float middle = ScreenWidth * 0.5f;
    for (const Touch& touch : engine().input().touches()) {
        // Both comparisons are strict, so on an 800 pixel screen a touch at exactly 400 does
        // nothing.
        if (touch.position.x > middle) RunCharacter(1);
        if (touch.position.x < middle) RunCharacter(-1);
    }
}

void MobileMovement::RunCharacter(float horizontalInput) {
    if (RigidBody* body = characterBody.get())
        body->addForce({moveSpeed * horizontalInput * engine().time().deltaTime(), 0});
}

}  // namespace zh::game
