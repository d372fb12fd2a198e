#pragma once
// Registers the leaderboard and analytics behaviours under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerServiceTypes(Registry& registry);

}  // namespace zh::game
