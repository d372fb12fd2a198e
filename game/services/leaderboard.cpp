/*
 * Keeps a single leaderboard object across scene loads and routes named submit operations to the
 * board of their level. awake() settles through the shared instance reference which object stays,
 * and Submit() finds its board by searching levelTable.
 */
#include "game/services/leaderboard.h"

#include <fmt/format.h>

#include "game/state/shared_values.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/services/leaderboard_service.h"

namespace zh::game {

const LevelRow* levelRowForOperation(std::string_view operation) {
    for (const LevelRow& row : levelTable)
        if (row.submitOperation == operation) return &row;
    return nullptr;
}

Leaderboard* Leaderboard::instance() { return dynamic_cast<Leaderboard*>(shared.Leaderboard.instance.get()); }

void Leaderboard::TestSingelton() {
    Leaderboard* current = instance();
    if (current && current != this) {
        // Returning here matters: going on would put the duplicate in place of the living
        // instance.
        gameObject().destroy();
        return;
    }
    shared.Leaderboard.instance = Ref<Behaviour>(this, gameObject().id());
    engine().scenes().keepAcrossLoads(gameObject());
}

bool Leaderboard::Submit(std::string_view operation, std::int32_t score) {
    const LevelRow* row = levelRowForOperation(operation);
    if (!row) {
        log().error(fmt::format("Leaderboard: no submit operation named '{}'", operation));
        return false;
    }
    if (LeaderboardService* service = engine().leaderboards())
        service->submit(row->board, static_cast<std::int64_t>(score));
    else
        log().warning(fmt::format("Leaderboard: no leaderboard service; the score {} for '{}' is lost", score, row->board));
    // True says only that the operation is known, even when no service took the score.
    return true;
}

}  // namespace zh::game
