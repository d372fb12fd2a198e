#pragma once
// Registers the finish line and the in-level menus under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerRunTypes(Registry& registry);

}  // namespace zh::game
