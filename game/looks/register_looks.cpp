#include "game/looks/look_art.h"
#include "game/looks/looks.h"
#include "platform/render/animation_controllers.h"
#include "platform/render/animator.h"

namespace zh::game {

namespace {

constexpr AnimationState characterStates[] = {
    {"idle", 2, 2.0f, false},
    {"walk", 4, 10.0f, true},
    {"jump", 1, 0.0f, false},
};

// In the air the jump pose wins; on ground any real horizontal speed walks.
int chooseCharacterState(const Animator& a) {
    if (!a.getBool("OnGround")) return 2;
    return a.getFloat("Speed") > 0.05f ? 1 : 0;
}

}  // namespace

void registerLooks() {
    art::addSpriteSource(addCharacterSprites);
    art::addSpriteSource(addFlagSprites);
    addAnimationController(
        {"Character", "character", characterLooks, "WhatCharakterIsSelected", characterStates, chooseCharacterState});
}

}  // namespace zh::game
