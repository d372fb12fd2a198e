#pragma once
// The drawn pictures of the looks the shops sell: the character in every look with its idle,
// walk and jump frames, and the checkpoint flags. The platform draws them once they are added.
#include <vector>

#include "platform/render/art/sprite_library.h"

namespace zh::game {

void addCharacterSprites(std::vector<art::SpriteDef>& out);  // "character_<look>_<pose>"
void addFlagSprites(std::vector<art::SpriteDef>& out);       // "flag_<look>"

// Adds both families to the sprite catalogue and the "Character" animation controller, whose
// integer parameter "WhatCharakterIsSelected" picks the look. Repeating it changes nothing.
void registerLooks();

}  // namespace zh::game
