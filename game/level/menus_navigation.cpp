/*
 * Both ways out end in the engine's scene loader, one from a handler, the other from a key test
 * made each frame.
 */
#include "game/level/menus_navigation.h"

#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

void LevelSceneBack::BackToStartScene() { engine().scenes().load("Start Scene"); }

void SceneSwitcher::update() {
    if (!engine().input().keyDown(Key::space)) return;
    log().info("Space key was pressed.");
    engine().scenes().load(LevelToLoad);
}

}  // namespace zh::game
