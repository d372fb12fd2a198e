#include "game/types.h"

#include "game/level/register_run_types.h"
#include "game/level/register_types.h"
#include "game/progress/register_types.h"
#include "game/services/register_types.h"

namespace zh::game {

// Each area registers its own types in its register_types.cpp.
void registerGameTypes(Registry& registry) {
    registerLevelTypes(registry);
    registerRunTypes(registry);
    registerProgressTypes(registry);
    registerServiceTypes(registry);
}

}  // namespace zh::game
