#pragma once
// Plain ways out of a level: a button back to the main menu and a space-key shortcut to a scene.
// Neither touches the time scale.
#include <string>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class LevelSceneBack : public Behaviour {
public:
    void describe(Fields& f) override { f.handler("BackToStartScene", &LevelSceneBack::BackToStartScene); }
    void BackToStartScene();  // asks for "Start Scene"
};

class SceneSwitcher : public Behaviour {
public:
    void describe(Fields& f) override { f.field("LevelToLoad", LevelToLoad); }
    void update() override;  // space went down: log "Space key was pressed.", then load LevelToLoad

    std::string LevelToLoad;  // the scene's name
};

}  // namespace zh::game
