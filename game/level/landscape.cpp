/*
 * Sets the screen's landscape flag once and has no frame step.
 */
#include "game/level/landscape.h"

#include "platform/engine/engine.h"

namespace zh::game {

void Landscape::start() { engine().screen().landscape = true; }

}  // namespace zh::game
