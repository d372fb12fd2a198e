#include "game/services/register_types.h"

#include "game/services/analytics_events.h"
#include "game/services/leaderboard.h"

namespace zh::game {

void registerServiceTypes(Registry& r) {
    r.add<Leaderboard>("Leaderboard");
    r.add<IsLevelCompleted>("IsLevelCompleted");
    r.add<Level1CustomEvent>("Level1CustomEvent");
}

}  // namespace zh::game
