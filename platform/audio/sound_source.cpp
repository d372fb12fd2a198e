/*
 * Keeps a playback clock in seconds of clip and makes a device voice follow it. play() resets the
 * state and starts the clock; advance() then moves it each frame by real time times pitch, wraps
 * or ends it, and passes gain, rate and position on through applyToVoice(). Nothing is read back
 * from the voice, so timing is the same when there is none. onAdded() has to come first, since
 * play() does nothing until system_ is set.
 */
#include "platform/audio/sound_source.h"

#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "platform/audio/audio_device.h"
#include "platform/audio/audio_system.h"
#include "platform/content/fields.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh {
namespace {

// Float sums of frame times land a hair short of the clip's end; a microsecond is inaudible.
constexpr double endTolerance = 1e-6;

}  // namespace

// The audio system keeps plain pointers to its sources, so an attached source must detach before
// its memory goes.
SoundSource::~SoundSource() {
    if (!system_) return;
    endVoice(true);
    system_->detach(*this);
}

void SoundSource::describe(Fields& f) {
    f.field("clip", clip_)
        .field("volume", volume, {0, 1})
        .field("pitch", pitch, {minimumPitch, maximumPitch})
        .field("loop", loop)
        .field("playOnAwake", playOnAwake)
        .field("spatial", spatial)
        .field("outputGroup", outputGroup);
}

void SoundSource::onAdded() {
    system_ = &engine().audio();
    system_->attach(*this);
}

void SoundSource::onActiveChanged(bool activeInHierarchy) {
    // Only noted here; the next advance() decides, so it sees playOnAwake as it stands then.
    if (activeInHierarchy) awakePending_ = true;
    else stop();  // a hidden object falls silent; one-shots are what outlive their object
}

void SoundSource::play() {
    if (!system_) return;
    if (!gameObject().activeInHierarchy()) return warnOnce("its object is inactive");
    std::optional<float> length = system_->clipLength(clip_);
    if (!length) return warnOnce("there is no clip of that name");
    // Comes after the checks, so a refused call leaves the current state alone.
    stop();
    // A zero length would also make the fmod in advance() divide by zero.
    if (*length <= 0) return;
    playing_ = true;
    justStarted_ = true;
    wantsVoice_ = system_->hasDevice();
    clipLength_ = *length;
    applyToVoice();
}

void SoundSource::stop() {
    playing_ = false;
    justStarted_ = false;
    wantsVoice_ = false;
    position_ = 0;
    endVoice(true);
}

bool SoundSource::isPlaying() const { return playing_; }

void SoundSource::setClip(std::string name) {
    if (name == clip_) return;
    stop();
    clip_ = std::move(name);
}

float SoundSource::time() const { return playing_ ? static_cast<float>(position_) : 0.0f; }

void SoundSource::advance(float realSeconds) {
    if (awakePending_) {
        awakePending_ = false;
        if (playOnAwake && !playing_ && gameObject().activeInHierarchy()) play();
    }
    if (!playing_) return;
    if (justStarted_) {
        // Started during this frame: the frame time passed before the sound began.
        justStarted_ = false;
    } else {
        position_ += static_cast<double>(realSeconds) * playbackRate();
        // With a 0.5 s clip at pitch 2, a 0.02 s frame moves 0.47 to 0.51: a loop carries on at
        // 0.01, keeping the overshoot, and a single play ends.
        if (position_ >= clipLength_ - endTolerance) {
            if (!loop) {
                playing_ = wantsVoice_ = false;
                position_ = 0;
                // Not cut, so the device can finish the last samples if it runs slightly behind
                // the clock.
                return endVoice(false);
            }
            position_ = std::fmod(position_, clipLength_);
        }
    }
    applyToVoice();
}

float SoundSource::playbackRate() const {
    // NaN fails both comparisons below and would otherwise reach position_.
    if (std::isnan(pitch)) return 1;
    return pitch < minimumPitch ? minimumPitch : (pitch > maximumPitch ? maximumPitch : pitch);
}

float SoundSource::effectiveGain() {
    if (!system_) return 0;
    // The name is looked up only when it changes, which also limits the warning to one per change.
    if (outputGroup != resolvedGroup_) {
        resolvedGroup_ = outputGroup;
        group_ = system_->mixer().findGroup(outputGroup);
        if (group_ < 0) {
            log().warning(fmt::format("SoundSource on {}: no output group \"{}\"; playing through Master",
                                      gameObject().path(), outputGroup));
            group_ = system_->mixer().findGroup("Master");
        }
    }
    float own = std::isnan(volume) ? 0.0f : clamp01(volume);
    return own * system_->mixer().groupGain(group_);
}

void SoundSource::applyToVoice() {
    VoiceSettings settings{effectiveGain(), playbackRate(), loop, spatial, spatial ? transform().position() : Vec3{}};
    if (voice_ >= 0) {
        system_->updateVoice(voice_, settings);
    } else if (wantsVoice_) {
        // A clip still being made starts sounding once it is there, from where the model is.
        int voice = system_->startVoice(clip_, settings, position_);
        if (voice == AudioSystem::voiceLater) return;
        // Cleared even when the answer is -1, so a refused voice is not requested again every
        // frame.
        wantsVoice_ = false;
        voice_ = voice;
    }
}

void SoundSource::endVoice(bool cut) {
    if (voice_ < 0 || !system_) return;
    system_->endVoice(voice_, cut);
    voice_ = -1;
}

void SoundSource::warnOnce(const char* why) {
    if (warned_) return;
    warned_ = true;
    log().warning(fmt::format("SoundSource on {}: cannot play \"{}\": {}", gameObject().path(), clip_, why));
}

}  // namespace zh
