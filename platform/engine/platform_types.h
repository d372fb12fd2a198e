#pragma once
// Registers every engine component type (bodies, colliders, sprites, cameras, sound sources,
// widgets) under the names the scene files use.
#include "platform/content/registry.h"

namespace zh {

void registerPlatformTypes(Registry& registry);

}  // namespace zh
