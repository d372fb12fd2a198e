#include "platform/content/registry.h"

namespace zh {

// The audio components that scene files may name.
void registerAudioTypes(Registry& /*registry*/) {}

}  // namespace zh
