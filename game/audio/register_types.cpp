/*
 * Ties the two audio behaviours to the text names a Registry knows them by.
 */
#include "game/audio/register_types.h"

#include "game/audio/audio_manager.h"
#include "game/audio/button_audio.h"

namespace zh::game {

void registerAudioTypes(Registry& r) {
    r.add<AudioManager>("AudioManager");
    r.add<ButtonAudio>("ButtonAudio");
}

}  // namespace zh::game
