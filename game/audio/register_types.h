#pragma once
// Registers the sound catalogue and the button click under the names the scene files use.
#include "platform/content/registry.h"

namespace zh::game {

void registerAudioTypes(Registry& registry);

}  // namespace zh::game
