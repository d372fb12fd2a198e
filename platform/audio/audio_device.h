#pragma once
// The OpenAL device behind the audio system: a context, one buffer per clip and a pool of voices
// (OpenAL sources). Only this file's .cpp includes OpenAL. Every entry point makes its own context
// current first, so two engines in one process (tests) do not play into each other's context.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace zh {

// How a voice sounds right now.
struct VoiceSettings {
    float gain = 1;       // linear, source volume times group gain
    float pitch = 1;      // playback rate
    bool loop = false;
    bool spatial = false;  // at `position` in the world; else at the listener
    Vec3 position;        // world units
    friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

class AudioDevice {
public:
    static constexpr int maximumVoices = 64;      // OpenAL sources the pool grows to
    static constexpr float listenerDistance = 10;  // world units between the listener and the plane

    // The default device, or nullptr (with the reason in `why`) when none opens.
    static std::unique_ptr<AudioDevice> open(std::string& why);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    const std::string& name() const { return name_; }
    unsigned upload(const AudioClip& clip);  // a buffer holding the clip, 0 on failure
    void release(unsigned buffer);           // stops the voices that play it first
    // A voice playing the buffer from `offset` seconds on; -1 when none is free.
    int start(unsigned buffer, const VoiceSettings& settings, double offset = 0);
    void update(int voice, const VoiceSettings& settings);
    void stop(int voice);  // silences it now and frees it
    void free(int voice);  // frees it once its clip has ended by itself
    void setListener(Vec3 position);
    // Pauses every sounding voice where it is, or plays on the ones it paused; a voice started
    // while paused waits too.
    void setPaused(bool paused);

private:
    struct Context;
    explicit AudioDevice(std::unique_ptr<Context> context, std::string name);
    void makeCurrent() const;
    int takeVoice();
    static void apply(unsigned source, const VoiceSettings& settings);
    bool validVoice(int voice) const;

    std::unique_ptr<Context> context_;
    std::string name_;
    std::vector<unsigned> buffers_;  // OpenAL buffer names, deleted with the device
    std::vector<unsigned> voices_;   // OpenAL source names
    std::vector<bool> busy_;         // held by a source or a one-shot
    std::vector<VoiceSettings> applied_;  // what each voice was last told, to skip repeats
    bool paused_ = false;
};

}  // namespace zh
