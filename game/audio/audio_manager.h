#pragma once
// The sound catalogue: one AudioManager for the whole process (the first one created; later ones
// remove themselves with their object), kept across scene loads. Each catalogue entry gets its own
// sound source on the manager's object, playing through the manager's mixer group, and Play(name)
// plays the first entry of that name with a little random variation of volume and pitch.
#include <string>
#include <vector>

#include "platform/audio/sound_source.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// One catalogue entry, filled in the scene.
struct Sound {
    std::string name;             // what Play is called with
    std::string clip;             // the audio clip it plays
    float volume = 0.75f;         // base volume, 0..1
    float volumeVariance = 0.1f;  // total width of the random volume variation, fraction of volume
    float pitch = 1;              // base pitch
    float pitchVariance = 0.1f;   // total width of the random pitch variation, fraction of pitch
    bool loop = false;            // the entry's source repeats
    Ref<SoundSource> source;      // made by the manager; not set in the scene

    void describe(Fields& f);
};

class AudioManager : public Behaviour {
public:
    void describe(Fields& f) override;
    void awake() override;  // the single-instance test, then a source per entry

    // Plays the first entry named `sound` (exactly, case-sensitive) from its start; an unknown name
    // writes the warning "Sound: NAME not found!".
    void Play(std::string sound);

    std::string mixerGroup = "Master";  // the output group of every entry's source
    std::vector<Sound> sounds;          // the catalogue, in the scene's order
    std::string playOnAwake;            // an entry played once the manager is set up ("" none)

    // The live manager of the process, or nullptr before one was created or after it went.
    static AudioManager* instance();
};

}  // namespace zh::game
