#pragma once
// A sound source on an object: plays one clip through an output group.
//
// Whether it is playing is a model counted in real frame time, the same with or without a sound
// device: a clip that does not loop plays for its length divided by its pitch, also while the time
// scale is 0. With a device an OpenAL source follows the model.
#include <string>

#include "platform/core/component.h"

namespace zh {

class AudioSystem;

class SoundSource : public Component {
public:
    static constexpr const char* componentTypeName = "SoundSource";
    static constexpr float minimumPitch = 0.01f;  // pitches below this play at this rate
    static constexpr float maximumPitch = 10.0f;  // pitches above this play at this rate

    float volume = 1;          // 0..1, scaled by the output group's gain
    float pitch = 1;           // playback rate, > 0: 2 plays an octave higher and twice as fast
    bool loop = false;         // repeat the clip until stopped
    bool playOnAwake = false;  // start when the object becomes active
    bool spatial = false;      // heard from the object's position instead of from the listener
    std::string outputGroup = "Master";  // mixer group it plays through

    SoundSource() = default;
    ~SoundSource() override;

    void describe(Fields& fields) override;
    void onAdded() override;
    void onActiveChanged(bool activeInHierarchy) override;

    void play();             // from the beginning; a playing source restarts
    void stop();             // silent at once
    bool isPlaying() const;  // true from play() until the clip ends or stop()
    void setClip(std::string name);  // a playing source stops when the clip changes
    const std::string& clip() const { return clip_; }  // the clip's name, "" for none
    float time() const;      // seconds into the clip while playing, else 0
    // What the device is told: volume (0..1) times the gain of the output group and those above it.
    // An unknown group plays through "Master", with one warning.
    float effectiveGain();

    // Engine side: the audio system advances the model once per frame by real seconds.
    void advance(float realSeconds);

private:
    friend class AudioSystem;
    float playbackRate() const;
    void applyToVoice();
    void endVoice(bool cut);
    void warnOnce(const char* why);

    std::string clip_;
    AudioSystem* system_ = nullptr;
    double position_ = 0;        // seconds of clip played
    double clipLength_ = 0;      // seconds, of the clip being played
    int voice_ = -1;             // the device voice, -1 when silent
    int group_ = -1;             // resolved outputGroup
    std::string resolvedGroup_;  // the outputGroup that group_ was resolved from
    bool playing_ = false;
    bool justStarted_ = false;   // the frame it started in has already passed
    bool wantsVoice_ = false;    // playing with a device but no voice yet (its clip is being made)
    bool awakePending_ = true;   // playOnAwake is checked at the next update
    bool warned_ = false;
};

}  // namespace zh
