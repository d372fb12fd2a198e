#include "game/types.h"

#include "game/level/register_types.h"

namespace zh::game {

// Each area registers its own types in its register_types.cpp.
void registerGameTypes(Registry& registry) { registerLevelTypes(registry); }

}  // namespace zh::game
