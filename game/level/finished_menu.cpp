#include "game/level/finished_menu.h"

#include "game/state/save_store.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"

namespace zh::game {

void FinishedMenu::FromFinishToMenu() {
    SaveStore(engine()).SetFloat("Coins", shared.ShopFlagAfter.CoinsTotal3);
    engine().scenes().load("Start Scene");
}

}  // namespace zh::game
