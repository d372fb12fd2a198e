#include "platform/audio/sound_source.h"
#include "platform/content/registry.h"

namespace zh {

// The audio components that scene files may name.
void registerAudioTypes(Registry& registry) { registry.add<SoundSource>(SoundSource::componentTypeName); }

}  // namespace zh
