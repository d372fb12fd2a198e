#pragma once
// The level's feedback effects: what a death, a coin taken and a checkpoint reached look like.
// They are drawn only and change nothing a rule reads.
#include "platform/core/math.h"

namespace zh {
class Engine;
}

namespace zh::game {

void showDeath(Engine& engine, Vec3 where);          // where the character died, world units
void showRespawn(Engine& engine, Vec3 where);        // where it comes back
void showCoinTaken(Engine& engine, Vec3 where);      // where the coin lay
void showCheckpointReached(Engine& engine, Vec3 where);  // at the flag

}  // namespace zh::game
