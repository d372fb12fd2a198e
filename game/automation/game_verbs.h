#pragma once
// The game's script verbs, beside the standard ones:
//
//   joystick X                 hold the active joystick's handle at fraction X of its range (negative: left)
//   joystick release           let the handle spring back to the centre
//   jump                       tap the jump button: the shown Button on an object named "JumpButton"
//   touch X Y                  a raw touch at screen fractions (0..1 from the bottom-left), held until release
//   release                    lift that touch
//   expect velocity PATH VX VY [TOLERANCE]   the rigid body's velocity, world units per second
//   expect gravity Y           the physics world's gravity y
//   expect shared OWNER.VALUE V   a shared value by owner class and name, as in PlayerController.Death
//   expect playing PATH yes|no    whether the object's sound source plays
//   expect offset PATH FROM DX DY [TOLERANCE]   PATH's world position minus FROM's
//   expect facing PATH right|left   the sign of the local scale's x
//   expect parent PATH PARENT|none  the object's parent in the hierarchy, by path
#include "platform/automation/script_runner.h"

namespace zh::game {

void addGameVerbs(ScriptRunner& runner);

}  // namespace zh::game
