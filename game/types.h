#pragma once
// Registers every behaviour type of the game under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerGameTypes(Registry& registry);

}  // namespace zh::game
