/*
 * Flips between two statistics pages and marks, in the shared values, the level whose deaths wait
 * to be added. The mark stays at 1 until the statistics keeper clears it, so marking a level again
 * before then changes nothing.
 */
#include "game/progress/stats_pages.h"

#include <utility>

#include "game/progress/labels.h"
#include "game/state/shared_values.h"

namespace zh::game {

namespace {
template <std::size_t... I>
void addPauseHandlers(Fields& f, std::index_sequence<I...>) {
    (f.handler(levelTable[I].pauseMenuHandler, &StatsMenuDeath::PauseMenuButtonGetsPressed<int(I) + 1>), ...);
}
}  // namespace

void StatsChanger::describe(Fields& f) {
    f.field("Seite1", Seite1).field("Seite2", Seite2);
    f.handler("Rightbuttongetspressed", &StatsChanger::Rightbuttongetspressed)
        .handler("Leftbuttongetspressed", &StatsChanger::Leftbuttongetspressed);
}

void StatsChanger::Rightbuttongetspressed() {
    setShown(Seite1, false);
    setShown(Seite2, true);
}

void StatsChanger::Leftbuttongetspressed() {
    setShown(Seite1, true);
    setShown(Seite2, false);
}

void StatsMenuDeath::describe(Fields& f) {
    addPauseHandlers(f, std::make_index_sequence<levelTable.size()>{});
}

void StatsMenuDeath::markDeaths(int level) { shared.StatsMenuDeath.Level(level) = 1; }

}  // namespace zh::game
