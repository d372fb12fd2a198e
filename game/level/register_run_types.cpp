#include "game/level/register_run_types.h"

#include "game/level/finish_controller.h"
#include "game/level/finished_menu.h"
#include "game/level/menus_navigation.h"
#include "game/level/menus_pause.h"
#include "game/level/menus_tutorial.h"

namespace zh::game {

void registerRunTypes(Registry& r) {
    for (const FinishRow& row : finishRows)
        r.add<FinishController>(std::string(finishClassRow(row.classNumber).className), &row);
    r.add<FinishedMenu>("FinishedMenu");
    r.add<PauseMenu>("PauseMenu");
    r.add<Home>("Home");
    r.add<Tutorial>("Tutorial");
    r.add<LevelSceneBack>("LevelSceneBack");
    r.add<SceneSwitcher>("SceneSwitcher");
}

}  // namespace zh::game
