#pragma once
#include "platform/content/registry.h"

namespace zh::game {

// The shops of looks and the special characters.
void registerShopTypes(Registry& registry);

}  // namespace zh::game
