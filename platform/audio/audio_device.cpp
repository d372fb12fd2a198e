/*
 * Plays sample buffers through OpenAL by lending numbered voices from a pool that grows on demand.
 * Samples go in through upload, whose buffer name start binds to a voice; the caller then steers
 * that voice with update and hands it back with stop or free. The voices_, busy_ and applied_
 * vectors share one index, so they must grow together. A voice number is good only until it is
 * handed back, since the slot can then go to another sound.
 */
#include "platform/audio/audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

namespace zh {

// Detaches the context before destroying it and closes the device last, because ALC will not close
// a device that still has contexts. Null members are skipped, so a half-finished open cleans up
// through here too.
struct AudioDevice::Context {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ~Context() {
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<AudioDevice> AudioDevice::open(std::string& why) {
    auto context = std::make_unique<Context>();
    context->device = alcOpenDevice(nullptr);
    if (!context->device) {
        why = "no audio device could be opened";
        return nullptr;
    }
    context->context = alcCreateContext(context->device, nullptr);
    if (!context->context || !alcMakeContextCurrent(context->context)) {
        why = "the audio device gave no usable context";
        return nullptr;
    }
    // No fading with distance: in a 2D game a sound off to the side is panned, not made quieter.
    alDistanceModel(AL_NONE);
    const ALCchar* name = alcGetString(context->device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(context), name ? name : "?"));
}

AudioDevice::AudioDevice(std::unique_ptr<Context> context, std::string name)
    : context_(std::move(context)), name_(std::move(name)) {
    setListener({});
}

AudioDevice::~AudioDevice() {
    // Runs while context_ still exists, which the deletions need; sources go before the buffers
    // they held.
    makeCurrent();
    for (unsigned voice : voices_) {
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
    }
    if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

void AudioDevice::makeCurrent() const {
    if (alcGetCurrentContext() != context_->context) alcMakeContextCurrent(context_->context);
}

unsigned AudioDevice::upload(const AudioClip& clip) {
    makeCurrent();
    // Clears an error left by an earlier call, so the checks below report on this upload alone.
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    auto bytes = static_cast<ALsizei>(clip.samples.size() * sizeof(std::int16_t));
    alBufferData(buffer, AL_FORMAT_MONO16, clip.samples.data(), bytes, AudioClip::sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    buffers_.push_back(buffer);
    return buffer;
}

void AudioDevice::release(unsigned buffer) {
    auto kept = std::find(buffers_.begin(), buffers_.end(), buffer);
    // Unknown names end here, among them the 0 of a failed upload.
    if (kept == buffers_.end()) return;
    buffers_.erase(kept);
    makeCurrent();
    // OpenAL refuses to delete a buffer that a source still holds. A voice keeps its owner (busy)
    // while it is detached here; the owner frees it as usual.
    for (unsigned voice : voices_) {
        ALint held = 0;
        alGetSourcei(voice, AL_BUFFER, &held);
        if (static_cast<unsigned>(held) != buffer) continue;
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, 0);
    }
    alDeleteBuffers(1, &buffer);
}

// Looks for a returned voice that is silent, then tries to grow the pool, and last gives up a
// returned voice that is still sounding. With all 64 voices busy it returns -1; with one of them
// returned but ringing out, it returns that one.
int AudioDevice::takeVoice() {
    int finishedButIdle = -1;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (busy_[i]) continue;
        ALint state = AL_STOPPED;
        alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) return static_cast<int>(i);
        finishedButIdle = static_cast<int>(i);
    }
    if (voices_.size() < static_cast<std::size_t>(maximumVoices)) {
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() == AL_NO_ERROR) {
            voices_.push_back(source);
            busy_.push_back(false);
            applied_.emplace_back();
            return static_cast<int>(voices_.size() - 1);
        }
    }
    // Every voice is held or still ringing out: cut a tail short rather than drop the new sound.
    return finishedButIdle;
}

// Rejects -1 and voices already handed back, which lets update, stop and free ignore them quietly.
bool AudioDevice::validVoice(int voice) const {
    return voice >= 0 && static_cast<std::size_t>(voice) < voices_.size() && busy_[voice];
}

int AudioDevice::start(unsigned buffer, const VoiceSettings& settings, double offset) {
    if (buffer == 0) return -1;
    makeCurrent();
    int voice = takeVoice();
    if (voice < 0) return -1;
    ALuint source = voices_[voice];
    // A recycled voice may still be playing, and OpenAL rejects a new buffer on a playing source.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    busy_[voice] = true;
    // Applied without comparing, since applied_ still describes the voice's previous sound.
    apply(source, settings);
    applied_[voice] = settings;
    alSourcef(source, AL_SEC_OFFSET, offset > 0 ? static_cast<float>(offset) : 0.0f);
    alSourcePlay(source);
    // Playing first and pausing at once leaves the source in AL_PAUSED, the state setPaused(false)
    // looks for when it resumes.
    if (paused_) alSourcePause(source);
    return voice;
}

void AudioDevice::update(int voice, const VoiceSettings& settings) {
    if (!validVoice(voice) || applied_[voice] == settings) return;
    makeCurrent();
    apply(voices_[voice], settings);
    applied_[voice] = settings;
}

void AudioDevice::apply(unsigned source, const VoiceSettings& s) {
    alSourcef(source, AL_GAIN, s.gain);
    alSourcef(source, AL_PITCH, s.pitch);
    alSourcei(source, AL_LOOPING, s.loop ? AL_TRUE : AL_FALSE);
    // A relative source at the origin sits on the listener, so a non-spatial sound stays centred
    // wherever the listener goes.
    alSourcei(source, AL_SOURCE_RELATIVE, s.spatial ? AL_FALSE : AL_TRUE);
    if (s.spatial) alSource3f(source, AL_POSITION, s.position.x, s.position.y, s.position.z);
    else alSource3f(source, AL_POSITION, 0, 0, 0);
}

void AudioDevice::stop(int voice) {
    if (!validVoice(voice)) return;
    makeCurrent();
    alSourceStop(voices_[voice]);
    busy_[voice] = false;
}

void AudioDevice::free(int voice) {
    if (!validVoice(voice)) return;
    makeCurrent();
    // A loop only ends when stopped; a single play may still be sounding its last few milliseconds.
    ALint looping = AL_FALSE;
    alGetSourcei(voices_[voice], AL_LOOPING, &looping);
    if (looping) alSourceStop(voices_[voice]);
    busy_[voice] = false;
}

void AudioDevice::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    makeCurrent();
    // Goes by each source's real state, so stopped voices are not restarted on resume, and
    // returned voices still ringing out are paused too.
    for (ALuint voice : voices_) {
        ALint state = AL_STOPPED;
        alGetSourcei(voice, AL_SOURCE_STATE, &state);
        if (paused && state == AL_PLAYING) alSourcePause(voice);
        else if (!paused && state == AL_PAUSED) alSourcePlay(voice);
    }
}

void AudioDevice::setListener(Vec3 position) {
    makeCurrent();
    // The listener hovers in front of the play plane, so a sound a few units to the side is panned
    // gently instead of hard into one ear.
    alListener3f(AL_POSITION, position.x, position.y, position.z + listenerDistance);
    // Forward vector, then up vector: facing along -z towards the plane, with +y up.
    ALfloat orientation[] = {0, 0, -1, 0, 1, 0};
    alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace zh
