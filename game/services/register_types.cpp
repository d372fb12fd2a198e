/*
 * Adds six behaviour classes to the registry, each under a string equal to its class name. Scene
 * files refer to these strings, so renaming a class must leave them unchanged.
 */
#include "game/services/register_types.h"

#include "game/services/add_manager.h"
#include "game/services/analytics_events.h"
#include "game/services/leaderboard.h"
#include "game/services/rewarded_video.h"

namespace zh::game {

void registerServiceTypes(Registry& r) {
    r.add<Leaderboard>("Leaderboard");
    r.add<IsLevelCompleted>("IsLevelCompleted");
    r.add<Level1CustomEvent>("Level1CustomEvent");
    r.add<RewardedAddManager1>("RewardedAddManager1");
    r.add<RewardedAddManager>("RewardedAddManager");
    r.add<AddManager>("AddManager");
}

}  // namespace zh::game
