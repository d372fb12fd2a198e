#pragma once
// Registers the level-play behaviours under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerLevelTypes(Registry& registry);

}  // namespace zh::game
