/*
 * Ties type names to the behaviours of the progress screens, with one keeper class serving two
 * names.
 */
#include "game/progress/register_types.h"

#include "game/progress/best_times_view.h"
#include "game/progress/level_select.h"
#include "game/progress/main_menu.h"
#include "game/progress/stats_keeper.h"
#include "game/progress/stats_pages.h"

namespace zh::game {

void registerProgressTypes(Registry& r) {
    // Bound by reference because each keeper stores the row's address; a loop copy would be gone
    // after its pass.
    for (const KeeperRow& row : keeperRows) r.add<StatsKeeper>(std::string(row.className), &row);
    r.add<StatsChanger>("StatsChanger");
    r.add<StatsMenuDeath>("StatsMenuDeath");
    r.add<LevelLoadManager>("LevelLoadManager");
    r.add<LevelUnlocker2>("LevelUnlocker2");
    r.add<MainMenu>("MainMenu");
    r.add<BestTimesView>("BestTimesView");
}

}  // namespace zh::game
