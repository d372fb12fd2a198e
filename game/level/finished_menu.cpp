/*
 * Stores the current coin balance under "Coins" first, then asks the engine for the scene change.
 */
#include "game/level/finished_menu.h"

#include "game/state/save_store.h"
#include "game/state/saved_sums.h"
#include "platform/engine/engine.h"

namespace zh::game {

void FinishedMenu::FromFinishToMenu() {
    SaveStore(engine()).SetFloat("Coins", coinBalance(engine()));
    engine().scenes().load("Start Scene");
}

}  // namespace zh::game
