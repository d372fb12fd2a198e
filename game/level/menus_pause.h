#pragma once
// The pause panel of a level and its second opener. Pausing uses the global time scale: at 0 the
// level stands still while the user interface keeps working.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class PauseMenu : public Behaviour {
public:
    void describe(Fields& f) override;
    // Opens the panel through Pause when the window loses focus or the game goes to the
    // background during play (time running), unless the player turned that off.
    void update() override;
    void Pause();     // shows the panel, stops time, sets GameIsPaused (in the shared values)
    void Resume();    // hides the panel, lets time run, clears GameIsPaused
    void LoadMenu();  // time runs again, then "Start Scene" loads
    void QuitGame();  // logs "Quitting game..." and ends the application

    Ref<GameObject> pauseMenuUI;  // the pause panel
};

class Home : public Behaviour {
public:
    void describe(Fields& f) override;
    void GoToPauseMenu();  // shows the panel without stopping time

    Ref<GameObject> pauseMenu;  // scene field "PauseMenu": the pause panel
};

}  // namespace zh::game
