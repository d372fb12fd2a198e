#pragma once
// Registers the settings screen's behaviour under the name the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerSettingsTypes(Registry& registry);

}  // namespace zh::game
