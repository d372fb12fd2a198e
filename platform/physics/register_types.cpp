#include "platform/content/registry.h"

namespace zh {

// The physics components that scene files may name.
void registerPhysicsTypes(Registry& /*registry*/) {}

}  // namespace zh
