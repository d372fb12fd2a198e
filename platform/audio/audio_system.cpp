/*
 * Keeps the clips by name and decides which sounds reach the device. Recipe clips are known from
 * construction, but with an audible device their samples are made on a worker thread; finished
 * ones wait in made_ until update collects and uploads them, so the worker never touches clips_ or
 * the device. A one-shot asked for too early gets voiceLater and is tried again in later updates.
 * One-shots are timed by clip length and the seconds passed to update, not by the device, so they
 * last equally long in a silent run.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <fmt/format.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/clip_synth.h"
#include "platform/audio/sound_source.h"
#include "platform/audio/wav_reader.h"
#include "platform/core/log.h"

namespace zh {
namespace {

// OpenAL Soft's null driver opens happily and throws every sample away: the usual headless setup.
bool nullDriverChosen() {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    return drivers && std::string_view(drivers) == "null";
}

}  // namespace

AudioSystem::AudioSystem(bool openDevice) {
    if (!openDevice) {
        log().info("Audio: sound is off; the game runs silent");
    } else {
        std::string why;
        device_ = AudioDevice::open(why);
        if (!device_) log().warning(fmt::format("Audio: {}; the game runs silent", why));
        else if (nullDriverChosen()) log().info("Audio: the null driver discards all sound; the game runs silent");
        else log().info(fmt::format("Audio: playing on {}", device_->name()));
    }
    // False with the null driver although device_ exists, so no worker is started and recipe clips
    // are made only when findClip asks.
    audible_ = device_ && !nullDriverChosen();
    // Each recipe enters with its sample count but no samples, which is enough for clipLength to
    // answer at once.
    for (const auto& name : synthesisedClipNames())
        clips_.emplace(name, LoadedClip{nullptr, synthesisedClipSamples(name), true, 0, false});
    if (audible_) startSynthesis();
}

AudioSystem::~AudioSystem() {
    stopping_ = true;
    if (worker_.joinable()) worker_.join();
    // Sources can outlive the system only in odd teardown orders; they then fall quiet, not dangle.
    for (SoundSource* source : sources_) {
        source->voice_ = -1;
        source->system_ = nullptr;
    }
}

void AudioSystem::startSynthesis() {
    worker_ = std::thread([this] {
        for (const auto& name : synthesisedClipNames()) {
            if (stopping_) return;
            auto clip = synthesisedClip(name);
            // Held only for the hand-over, not while the clip is made. The flag is set under it,
            // so takeSynthesised never clears it with a clip still in made_.
            std::lock_guard lock(madeGuard_);
            made_.push_back(std::move(clip));
            madeWaiting_ = true;
        }
    });
}

void AudioSystem::takeSynthesised() {
    if (!madeWaiting_) return;
    std::vector<std::shared_ptr<const AudioClip>> made;
    {
        std::lock_guard lock(madeGuard_);
        made.swap(made_);
        madeWaiting_ = false;
    }
    for (auto& clip : made) {
        auto it = clips_.find(clip->name);
        // A sound file loaded since replaced the recipe; the made clip is not wanted.
        if (it == clips_.end() || !it->second.recipe || it->second.uploaded) continue;
        it->second.clip = std::move(clip);
        upload(it->first, it->second);
    }
}

void AudioSystem::upload(std::string_view name, LoadedClip& loaded) {
    if (!device_ || loaded.uploaded || !loaded.clip) return;
    // Set before the outcome is known, so a refused clip is not tried again; its buffer stays 0,
    // which start answers with -1.
    loaded.uploaded = true;
    loaded.buffer = device_->upload(*loaded.clip);
    if (!loaded.buffer) log().warning(fmt::format("Audio: clip \"{}\" could not be given to the device", name));
}

void AudioSystem::setPaused(bool paused) {
    paused_ = paused;
    if (device_) device_->setPaused(paused);
}

void AudioSystem::update(float realSeconds) {
    // A zero step still runs everything below, so one-shots take on mixer changes even while
    // paused.
    if (!(realSeconds > 0) || paused_) realSeconds = 0;  // also catches NaN
    takeSynthesised();
    for (SoundSource* source : sources_) source->advance(realSeconds);
    advanceOneShots(realSeconds);
}

const AudioClip* AudioSystem::findClip(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return nullptr;
    // Makes the samples on the calling thread when the worker has not delivered them, so the first
    // call can take a while. They are not uploaded here.
    if (!it->second.clip && it->second.recipe) it->second.clip = synthesisedClip(name);
    return it->second.clip.get();
}

bool AudioSystem::made(std::string_view name) const {
    auto it = clips_.find(name);
    return it != clips_.end() && it->second.clip;
}

std::optional<float> AudioSystem::clipLength(std::string_view name) const {
    auto it = clips_.find(name);
    if (it == clips_.end()) return std::nullopt;
    // Works from the stored count, so 22050 samples give 0.5 seconds whether or not they are made
    // yet.
    return static_cast<float>(it->second.samples) / AudioClip::sampleRate;
}

void AudioSystem::addClip(AudioClip clip) { install(std::make_shared<const AudioClip>(std::move(clip))); }

void AudioSystem::install(std::shared_ptr<const AudioClip> clip) {
    auto it = clips_.find(clip->name);
    if (it != clips_.end()) {
        // Whatever plays the old samples stops before its buffer goes. One-shots do not note their
        // clip, so all of them stop: replacing happens while loading, not in play.
        for (SoundSource* source : sources_)
            if (source->clip() == clip->name) source->stop();
        while (!oneShots_.empty()) stopOneShot(0);
        if (device_) device_->release(it->second.buffer);
        clips_.erase(it);
    }
    std::string name = clip->name;
    std::size_t samples = clip->samples.size();
    auto& loaded = clips_.emplace(name, LoadedClip{std::move(clip), samples, false, 0, false}).first->second;
    upload(name, loaded);
}

int AudioSystem::loadSoundFolder(const std::filesystem::path& folder) {
    int loaded = 0;
    for (const auto& file : wavFilesIn(folder)) {
        std::string error;
        auto clip = readWavFile(file, file.stem().string(), error);
        if (!clip) {
            log().warning(fmt::format("Audio: {} refused: {}", file.string(), error));
            continue;
        }
        addClip(std::move(*clip));
        ++loaded;
    }
    return loaded;
}

void AudioSystem::playClipAtPoint(std::string_view clipName, Vec3 position, float volume) {
    std::optional<float> length = clipLength(clipName);
    if (!length) {
        log().warning(fmt::format("Audio: no clip \"{}\" to play", clipName));
        return;
    }
    volume = std::isnan(volume) ? 0.0f : clamp01(volume);
    // Noted before the length and voice checks, so recent_ also lists sounds that never become
    // audible.
    recent_.push_back({std::string(clipName), position, volume});
    if (recent_.size() > recordedOneShots) recent_.pop_front();
    if (*length <= 0) return;
    if (oneShots_.size() >= maximumOneShots) stopOneShot(0);
    VoiceSettings settings{volume * mixer_.groupGain(oneShotGroup), 1, false, true, position};
    int voice = startVoice(clipName, settings);
    OneShot shot{std::string(clipName), voice, volume, *length, *length, position};
    // voiceLater is turned into -1 plus the waiting flag, so endVoice never receives the marker. A
    // plain -1 is kept too: the shot then runs its length in silence.
    shot.waiting = voice == voiceLater;
    if (shot.waiting) shot.voice = -1;
    oneShots_.push_back(std::move(shot));
}

void AudioSystem::advanceOneShots(float realSeconds) {
    for (std::size_t i = 0; i < oneShots_.size();) {
        OneShot& shot = oneShots_[i];
        // With the flag set, the first update is not charged to the new sound. A 0.5 second shot
        // updated in steps of 0.25 then has 0.5, 0.25 and 0 left, and ends on the third.
        if (shot.justStarted) shot.justStarted = false;
        else shot.remaining -= realSeconds;
        if (shot.remaining <= 1e-6) {
            endVoice(shot.voice, false);
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        VoiceSettings settings{shot.volume * mixer_.groupGain(oneShotGroup), 1, false, true, shot.position};
        if (shot.waiting) {
            // Made meanwhile: it sounds from where it would be by now.
            int voice = startVoice(shot.clip, settings, shot.length - shot.remaining);
            // A 2 second shot with 1.5 left was just asked to start 0.5 seconds in. Any result but
            // voiceLater ends the waiting, so a failed start is not retried.
            shot.waiting = voice == voiceLater;
            if (!shot.waiting) shot.voice = voice;
        } else {
            updateVoice(shot.voice, settings);
        }
        ++i;
    }
}

void AudioSystem::stopOneShot(std::size_t index) {
    endVoice(oneShots_[index].voice, true);
    oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(index));
}

AudioMixer* AudioSystem::findMixer(std::string_view name) { return name == mixer_.name() ? &mixer_ : nullptr; }

void AudioSystem::setListenerPosition(Vec3 position) {
    if (position == listener_) return;  // called every frame; a still camera costs no device call
    listener_ = position;
    if (device_) device_->setListener(position);
}

void AudioSystem::attach(SoundSource& source) { sources_.push_back(&source); }

void AudioSystem::detach(SoundSource& source) { std::erase(sources_, &source); }

// Three outcomes: a voice number, voiceLater when the worker still owes the clip, or -1 when there
// is nothing to play and no reason to wait.
int AudioSystem::startVoice(std::string_view clip, const VoiceSettings& settings, double offset) {
    if (!device_) return -1;
    auto it = clips_.find(clip);
    if (it == clips_.end()) return -1;
    const LoadedClip& loaded = it->second;
    if (!loaded.uploaded) return audible_ && loaded.recipe ? voiceLater : -1;
    return device_->start(loaded.buffer, settings, offset);
}

void AudioSystem::updateVoice(int voice, const VoiceSettings& settings) {
    if (device_) device_->update(voice, settings);
}

// With cut the voice falls silent at once; otherwise a single play may ring out. Silent and
// waiting shots carry -1, which is ignored.
void AudioSystem::endVoice(int voice, bool cut) {
    if (!device_ || voice < 0) return;
    if (cut) device_->stop(voice);
    else device_->free(voice);
}

}  // namespace zh
