/*
 * Starts a run from the menu or ends the application; the next scene is the active build index
 * plus one, so index 0 leads to 1.
 */
#include "game/progress/main_menu.h"

#include "game/progress/run_start.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

void MainMenu::describe(Fields& f) {
    f.handler("PlayGame", &MainMenu::PlayGame).handler("QuitGame", &MainMenu::QuitGame);
}

void MainMenu::PlayGame() {
    engine().scenes().load(engine().scenes().activeBuildIndex() + 1);
    engine().time().setTimeScale(1);
    resetRun();
}

void MainMenu::QuitGame() {
    log().info("Quit");
    engine().quit();
}

}  // namespace zh::game
