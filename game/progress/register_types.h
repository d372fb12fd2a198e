#pragma once
// Registers the records, statistics and level-select behaviours under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerProgressTypes(Registry& registry);

}  // namespace zh::game
