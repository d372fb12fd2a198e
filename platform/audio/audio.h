#pragma once
// What a behaviour includes to make sounds:
//
//   Ref<SoundSource> jump;                      // a field set by the scene
//   if (jump && !jump->isPlaying()) jump->play();  // plays if idle
//   engine().audio().playClipAtPoint("coin", transform().position(), 1);
//   engine().audio().mixer().setFloat("Volume", decibels);
#include "platform/audio/audio_clip.h"    // AudioClip: mono 16-bit PCM at 44.1 kHz
#include "platform/audio/audio_system.h"  // AudioSystem: clips, one-shots, mixer, listener
#include "platform/audio/mixer.h"         // AudioMixer, MixerGroup, decibelsToGain
#include "platform/audio/sound_source.h"  // SoundSource: the component
