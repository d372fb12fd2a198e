#include "game/audio/audio_manager.h"

#include "game/state/shared_values.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

void Sound::describe(Fields& f) {
    f.field("name", name)
        .field("clip", clip)
        .field("volume", volume, {0, 1})
        .field("volumeVariance", volumeVariance, {0, 2})
        .field("pitch", pitch, {SoundSource::minimumPitch, SoundSource::maximumPitch})
        .field("pitchVariance", pitchVariance, {0, 2})
        .field("loop", loop);
}

void AudioManager::describe(Fields& f) {
    f.field("mixerGroup", mixerGroup).field("sounds", sounds).field("playOnAwake", playOnAwake);
    f.handler("Play", &AudioManager::Play);
}

AudioManager* AudioManager::instance() { return dynamic_cast<AudioManager*>(shared.AudioManager.instance.get()); }

void AudioManager::awake() {
    AudioManager* first = instance();
    if (first && first != this) {
        gameObject().destroy();
        return;
    }
    shared.AudioManager.instance = Ref<Behaviour>(this, gameObject().id());
    engine().scenes().keepAcrossLoads(gameObject());
    for (Sound& s : sounds) {
        SoundSource& source = gameObject().add<SoundSource>();
        source.setClip(s.clip);
        source.loop = s.loop;
        source.outputGroup = mixerGroup;
        s.source = Ref<SoundSource>(&source, gameObject().id());
    }
    // The menu tune starts with the first manager and, looping, plays on across every load.
    if (!playOnAwake.empty()) Play(playOnAwake);
}

void AudioManager::Play(std::string sound) {
    for (Sound& s : sounds) {
        if (s.name != sound) continue;
        SoundSource* source = s.source.get();
        if (!source) return;  // a copy that is removing itself has no sources
        Random& random = engine().random();
        // Drawn in this order, volume first, so a fixed seed gives the same sounds.
        float a = random.range(-s.volumeVariance / 2, s.volumeVariance / 2);
        float b = random.range(-s.pitchVariance / 2, s.pitchVariance / 2);
        source->volume = s.volume * (1 + a);
        source->pitch = s.pitch * (1 + b);
        source->play();
        return;
    }
    log().warning("Sound: " + sound + " not found!");
}

}  // namespace zh::game
