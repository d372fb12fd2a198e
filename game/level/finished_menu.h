#pragma once
// The finished panel's way back: keeps the coin balance and loads "Start Scene". The time scale
// stays as the finish left it (0); the next run start sets it to 1.
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class FinishedMenu : public Behaviour {
public:
    void describe(Fields& f) override { f.handler("FromFinishToMenu", &FinishedMenu::FromFinishToMenu); }
    void FromFinishToMenu();  // writes "Coins", then asks for "Start Scene"
};

}  // namespace zh::game
