#include "game/types.h"

#include "game/audio/register_types.h"
#include "game/level/register_run_types.h"
#include "game/looks/look_art.h"
#include "game/level/register_types.h"
#include "game/progress/register_types.h"
#include "game/services/register_types.h"
#include "game/settings/register_types.h"
#include "game/shop/register_types.h"

namespace zh::game {

// Each area registers its own types in its register_types.cpp.
void registerGameTypes(Registry& registry) {
    registerLooks();  // the pictures the scenes name, before any scene loads
    registerLevelTypes(registry);
    registerRunTypes(registry);
    registerProgressTypes(registry);
    registerServiceTypes(registry);
    registerShopTypes(registry);
    registerAudioTypes(registry);
    registerSettingsTypes(registry);
}

}  // namespace zh::game
