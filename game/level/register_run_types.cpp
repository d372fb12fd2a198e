#include "game/level/register_run_types.h"

#include <string>
#include <vector>

#include "game/level/finish_controller.h"
#include "game/level/finished_menu.h"
#include "game/level/menus_navigation.h"
#include "game/level/menus_pause.h"
#include "game/level/menus_tutorial.h"

namespace zh::game {

void registerRunTypes(Registry& r) {
    std::vector<std::string> finishClasses;
    for (const FinishRow& row : finishRows) {
        finishClasses.emplace_back(finishClassRow(row.classNumber).className);
        r.add<FinishController>(finishClasses.back(), &row);
    }
    // The shared finish line holds the common fields under the family's name; a level names its class.
    r.addFamily("FinishController", std::move(finishClasses));
    r.add<FinishedMenu>("FinishedMenu");
    r.add<PauseMenu>("PauseMenu");
    r.add<Home>("Home");
    r.add<Tutorial>("Tutorial");
    r.add<LevelSceneBack>("LevelSceneBack");
    r.add<SceneSwitcher>("SceneSwitcher");
}

}  // namespace zh::game
