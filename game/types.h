#pragma once
// Registers every behaviour type of the game under the names the scene files use, and the
// pictures of the looks the scenes and animators name.
#include "platform/content/registry.h"

namespace zh::game {

void registerGameTypes(Registry& registry);

}  // namespace zh::game
