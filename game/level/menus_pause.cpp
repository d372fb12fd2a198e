/*
 * Pause() and Resume() are mirror images that change the panel, the time scale and the shared
 * pause flag together. Handlers call them, and update() also pauses when focus is lost.
 */
#include "game/level/menus_pause.h"

#include "game/progress/labels.h"
#include "game/state/shared_values.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

void PauseMenu::describe(Fields& f) {
    f.field("pauseMenuUI", pauseMenuUI);
    f.handler("Pause", &PauseMenu::Pause)
        .handler("Resume", &PauseMenu::Resume)
        .handler("LoadMenu", &PauseMenu::LoadMenu)
        .handler("QuitGame", &PauseMenu::QuitGame);
}

// The test for scale 1 keeps a lost focus from opening the pause panel where time already stands
// still, as after a finish.
void PauseMenu::update() {
    Engine& e = engine();
    if (e.focusLost() && e.pauseOnFocusLoss && e.time().timeScale() == 1) Pause();
}

void PauseMenu::Pause() {
    setShown(pauseMenuUI, true);
    engine().time().setTimeScale(0);
    shared.PauseMenu.GameIsPaused = true;
}

void PauseMenu::Resume() {
    setShown(pauseMenuUI, false);
    engine().time().setTimeScale(1);
    shared.PauseMenu.GameIsPaused = false;
}

// Pause() leaves the scale at 0, so it is set back to 1 before the scene change.
void PauseMenu::LoadMenu() {
    engine().time().setTimeScale(1);
    engine().scenes().load("Start Scene");
}

void PauseMenu::QuitGame() {
    log().info("Quitting game...");
    engine().quit();
}

void Home::describe(Fields& f) {
    f.field("PauseMenu", pauseMenu);
    f.handler("GoToPauseMenu", &Home::GoToPauseMenu);
}

void Home::GoToPauseMenu() { setShown(pauseMenu, true); }

}  // namespace zh::game
