#pragma once
// The statistics screen's page flip, and the pause-menu handlers that mark a level's deaths for
// the statistics keeper to add when "Start Scene" runs again.
#include <array>
#include <string_view>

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

// Level N's handler sets Level N of StatsMenuDeath to 1; the names by level.
inline constexpr std::array<std::string_view, 10> pauseMenuDeathHandlers = {
    "Level1PauseMenuButtonGetsPressed", "Level2PauseMenuButtonGetsPressed", "Level3PauseMenuButtonGetsPressed",
    "Level4PauseMenuButtonGetsPressed", "Level5PauseMenuButtonGetsPressed", "Level6PauseMenuButtonGetsPressed",
    "Level7PauseMenuButtonGetsPressed", "Level8PauseMenuButtonGetsPressed", "Level9PauseMenuButtonGetsPressed",
    "Level10PauseMenuButtonGetsPressed",
};

class StatsMenuDeath : public Behaviour {
public:
    void describe(Fields& f) override;  // the ten handlers, by their names in pauseMenuDeathHandlers
    template <int Level>
    void PauseMenuButtonGetsPressed() { markDeaths(Level); }  // LevelNPauseMenuButtonGetsPressed

private:
    static void markDeaths(int level);
};

}  // namespace zh::game
