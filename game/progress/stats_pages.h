#pragma once
// The statistics screen's page flip, and the pause-menu handlers that mark a level's deaths for
// the statistics keeper to add when "Start Scene" runs again.
#include <array>
#include <string_view>

#include "game/state/level_table.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class StatsChanger : public Behaviour {
public:
    void describe(Fields& f) override;
    void Rightbuttongetspressed();  // hides Seite1, shows Seite2
    void Leftbuttongetspressed();   // shows Seite1, hides Seite2

    Ref<GameObject> Seite1, Seite2;  // the two pages
};

class StatsMenuDeath : public Behaviour {
public:
    void describe(Fields& f) override;  // the ten handlers, named in levelTable (pauseMenuHandler)
    template <int Level>
    void PauseMenuButtonGetsPressed() { markDeaths(Level); }  // LevelNPauseMenuButtonGetsPressed

private:
    static void markDeaths(int level);
};

}  // namespace zh::game
