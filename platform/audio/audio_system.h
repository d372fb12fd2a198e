#pragma once
// The audio system: the clip library, the mixer, the sound sources and the one-shots, and the
// OpenAL device when one opens. Without a device everything is modelled the same way and the game
// runs silent.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/core/math.h"

namespace zh {

class AudioDevice;
class SoundSource;
struct VoiceSettings;

// A one-shot as it was asked for, kept so that tests can see what played.
struct OneShotRecord {
    std::string clip;  // clip name
    Vec3 position;     // world units
    float volume = 1;  // 0..1
};

class AudioSystem {
public:
    static constexpr std::size_t recordedOneShots = 16;  // how many recent one-shots are kept
    static constexpr std::size_t maximumOneShots = 32;   // one-shots sounding at once; the oldest yields
    static constexpr const char* oneShotGroup = "Effects";  // output group of one-shots

    // Synthesises the game's clips; opens the default OpenAL device if asked and one is there.
    explicit AudioSystem(bool openDevice);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Once per frame with the real, unscaled frame time in seconds.
    void update(float realSeconds);
    bool hasDevice() const { return device_ != nullptr; }  // false: running silent

    const AudioClip* findClip(std::string_view name) const;  // nullptr when there is none
    // Adds a clip, or replaces the one of the same name (sources playing that one stop).
    void addClip(AudioClip clip);
    // Loads every `<name>.wav` in `folder` as clip `<name>`; a file that is not a plain PCM WAV is
    // refused with a log line. Returns how many were loaded. A missing folder loads nothing.
    int loadSoundFolder(const std::filesystem::path& folder);

    // Plays a clip once at a world position through the effects group, independent of any object,
    // so it keeps sounding when the object that asked is hidden or destroyed.
    void playClipAtPoint(std::string_view clip, Vec3 position, float volume = 1);
    const std::deque<OneShotRecord>& recentOneShots() const { return recent_; }  // oldest first
    std::size_t playingOneShots() const { return oneShots_.size(); }
    void clearRecentOneShots() { recent_.clear(); }

    AudioMixer& mixer() { return mixer_; }  // the game's one mixer, "Main"
    AudioMixer* findMixer(std::string_view name);  // nullptr when there is no such mixer
    // Where the listener is (world units), normally the camera; spatial sounds pan around it.
    void setListenerPosition(Vec3 position);
    Vec3 listenerPosition() const { return listener_; }

    // Engine side, for sound sources.
    void attach(SoundSource& source);
    void detach(SoundSource& source);
    int startVoice(const AudioClip& clip, const VoiceSettings& settings);  // -1 when silent
    void updateVoice(int voice, const VoiceSettings& settings);
    void endVoice(int voice, bool cut);  // cut: silence now; else let the clip's tail finish

private:
    struct OneShot {
        int voice = -1;
        float volume = 1;
        double remaining = 0;      // seconds
        bool justStarted = true;   // the frame it started in has already passed
        Vec3 position;
    };
    struct LoadedClip {
        std::shared_ptr<const AudioClip> clip;  // none yet for a synthesised clip not asked for
        unsigned buffer = 0;                    // device buffer, 0 when silent
        bool uploaded = false;                  // an upload was tried
    };
    // The clip of that name made ready to play: synthesised and uploaded on first use. Without a
    // device that first use is when something asks, so silent engines (tests) cost nothing.
    LoadedClip* prepare(std::string_view name) const;
    void install(std::shared_ptr<const AudioClip> clip);
    void advanceOneShots(float realSeconds);
    void stopOneShot(std::size_t index);

    std::unique_ptr<AudioDevice> device_;
    mutable std::map<std::string, LoadedClip, std::less<>> clips_;
    AudioMixer mixer_{"Main"};
    std::vector<SoundSource*> sources_;
    std::vector<OneShot> oneShots_;
    std::deque<OneShotRecord> recent_;
    Vec3 listener_;
};

}  // namespace zh
