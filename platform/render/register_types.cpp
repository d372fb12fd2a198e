#include "platform/content/registry.h"

namespace zh {

// The render components that scene files may name.
void registerRenderTypes(Registry& /*registry*/) {}

}  // namespace zh
