#pragma once
// The level side of the shops. `CheckpointController`, on every checkpoint flag, shows the chosen
// before-look until the character reaches the flag, then the chosen after-look, and plays the
// checkpoint sound once. `CharakterChanger`, on the character, hands the chosen look to the
// character's animator before the first frame.
#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/sound_source.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/render/animator.h"
#include "platform/render/sprite_renderer.h"

namespace zh::game {

class CheckpointController : public Behaviour {
public:
    CheckpointController();

    void describe(Fields& f) override;
    void start() override;   // finds the flag's renderer and the checkpoint sound
    void update() override;  // the before-look, until the flag is reached
    void onTriggerEnter(GameObject& other) override;  // the "Player" reaches the flag

    std::string FlagAfterGreen;                 // the after-look of flag 0
    std::array<std::string, 10> flagLooks;      // FlagBeforeRed ... FlagBeforePumpkin, by flag number
    float SpriteIndexBevor = 0;                 // copied from FlagNumberBevor of Shop every frame
    float SpriteIndexAfter = 0;                 // copied from FlagNumberAfter of ShopFlagAfter at a touch
    Ref<GameObject> AudioObject3;               // carries the checkpoint sound
    bool checkpointReached = false;

private:
    // The sprite for `index`, or nullptr when the index is no flag number (the sprite stays).
    const std::string* look(float index, bool reached) const;
    void show(const std::string* sprite);

    Ref<SoundSource> checkpointSound_;
    Ref<SpriteRenderer> flagRenderer_;
};

class CharakterChanger : public Behaviour {
public:
    CharakterChanger();

    void describe(Fields& f) override;
    void start() override;  // sets "WhatCharakterIsSelected" from CharakterNumber of ShopCharakter

    Ref<Animator> animator;
    std::int32_t CharakterIndex = 0;          // the look taken at the start
    std::array<std::string, 14> charakters;   // CharakterOrange ... CharakterFrankenstein3, by index
};

}  // namespace zh::game
