#pragma once
// The audio system: the clip library, the mixer, the sound sources and the one-shots, and the
// OpenAL device when one opens. Without a device everything is modelled the same way and the game
// runs silent.
//
// Synthesised sounds are made off the start-up path: with a device that plays, a worker thread
// makes them all in the background and the frame hands each to the device as it is done; a
// source that starts before its clip is ready begins sounding when it arrives, at the point it
// has reached. Without a device, or with OpenAL's null driver, none is made at all: their lengths
// come from the recipes, which is all the silent model needs.
#include <atomic>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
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
    static constexpr int voiceLater = -2;  // startVoice: the clip is still being made, ask again

    // Opens the default OpenAL device if asked and one is there, and starts making the sounds.
    explicit AudioSystem(bool openDevice);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Once per frame with the real, unscaled frame time in seconds.
    void update(float realSeconds);
    bool hasDevice() const { return device_ != nullptr; }  // false: running silent
    bool audible() const { return audible_; }  // a device that plays, not the null driver
    bool made(std::string_view clip) const;  // its samples exist (synthesised or loaded)
    // Paused (an advert covers the game): every source and one-shot stands where it is, on the
    // device and in the model, until resumed. The platform's switch, apart from anything the game
    // plays or stops.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // The clip with its samples, synthesised now if it has not been yet; nullptr when there is none.
    const AudioClip* findClip(std::string_view name) const;
    // Seconds a clip lasts, without making it; nothing when there is no such clip.
    std::optional<float> clipLength(std::string_view name) const;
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
    // A device voice playing the clip from `offset` seconds on; -1 when silent, voiceLater while
    // the clip is still being made.
    int startVoice(std::string_view clip, const VoiceSettings& settings, double offset = 0);
    void updateVoice(int voice, const VoiceSettings& settings);
    void endVoice(int voice, bool cut);  // cut: silence now; else let the clip's tail finish

private:
    struct OneShot {
        std::string clip;
        int voice = -1;
        float volume = 1;
        double remaining = 0;      // seconds
        double length = 0;         // seconds
        Vec3 position;
        bool justStarted = true;   // the frame it started in has already passed
        bool waiting = false;      // its clip is still being made
    };
    struct LoadedClip {
        std::shared_ptr<const AudioClip> clip;  // none yet for a synthesised clip not made
        std::size_t samples = 0;                // its length, known before it is made
        bool recipe = false;                    // synthesised (not replaced by a file)
        unsigned buffer = 0;                    // device buffer, 0 when silent
        bool uploaded = false;                  // an upload was tried
    };
    void startSynthesis();  // the worker that makes every recipe for the device
    void takeSynthesised();  // hands what the worker has made to the device
    void upload(std::string_view name, LoadedClip& loaded);
    void install(std::shared_ptr<const AudioClip> clip);
    void advanceOneShots(float realSeconds);
    void stopOneShot(std::size_t index);

    std::unique_ptr<AudioDevice> device_;
    bool audible_ = false;  // a device that plays (not the null driver): synthesised clips are made
    mutable std::map<std::string, LoadedClip, std::less<>> clips_;
    std::thread worker_;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> madeWaiting_{false};  // the worker has clips the frame has not taken
    std::mutex madeGuard_;
    std::vector<std::shared_ptr<const AudioClip>> made_;  // guarded by madeGuard_
    AudioMixer mixer_{"Main"};
    std::vector<SoundSource*> sources_;
    std::vector<OneShot> oneShots_;
    std::deque<OneShotRecord> recent_;
    Vec3 listener_;
    bool paused_ = false;
};

}  // namespace zh
