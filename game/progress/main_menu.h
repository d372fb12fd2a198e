#pragma once
// The main menu's run start and quit button.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class MainMenu : public Behaviour {
public:
    void describe(Fields& f) override;
    // Asks for the scene after the active one in the build order, lets time run and starts the
    // run from 0.
    void PlayGame();
    void QuitGame();  // logs "Quit", then ends the application
};

}  // namespace zh::game
