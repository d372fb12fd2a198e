#include "platform/content/registry.h"

namespace zh {

// The ui components that scene files may name.
void registerUiTypes(Registry& /*registry*/) {}

}  // namespace zh
