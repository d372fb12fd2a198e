#include "game/types.h"

namespace zh::game {

// Each area registers its own types in its register_types.cpp.
void registerGameTypes(Registry& /*registry*/) {}

}  // namespace zh::game
