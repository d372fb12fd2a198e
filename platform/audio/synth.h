#pragma once
// Building blocks of the synthesised sounds: enveloped tones and filtered noise mixed into a float
// buffer, then finished into a clip at a modest level with no offset and silent ends.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace zh::synth {

// One note or sweep. The frequency glides exponentially from `from` to `to`; the envelope rises
// over `attack`, decays exponentially at `decay` per second, and eases to exactly zero over
// `release` at the end, so no note clicks.
struct Tone {
    double start = 0;       // seconds into the clip
    double duration = 0.2;  // seconds
    double from = 440;      // hertz at the start
    double to = 440;        // hertz at the end
    double amplitude = 1;    // linear level before the clip is finished to its peak
    double attack = 0.005;   // seconds
    double decay = 0;        // per second: exp(-decay × t)
    double release = 0.015;  // seconds
    double second = 0;       // level of the second harmonic, relative to the fundamental
    double third = 0;        // level of the third harmonic
    double vibratoHz = 0;    // hertz
    double vibratoDepth = 0; // fraction of the frequency
};

// Noise through a band of one-pole filters, with the same envelope as a tone.
struct Noise {
    double start = 0;         // seconds into the clip
    double duration = 0.1;    // seconds
    double amplitude = 1;     // linear level before the clip is finished to its peak
    double lowpassHz = 2000;  // hertz: brighter above
    double highpassHz = 100;  // hertz: rumble below is removed
    double attack = 0.002;    // seconds
    double decay = 0;         // per second: exp(-decay × t)
    double release = 0.01;    // seconds
    std::uint32_t seed = 1;  // the same seed gives the same sound
};

using Buffer = std::vector<double>;

std::size_t samplesIn(double seconds);  // the length of silence(seconds)
Buffer silence(double seconds);
void add(Buffer& buffer, const Tone& tone);
void add(Buffer& buffer, const Noise& noise);
// Envelope value at `t` seconds into a sound of `duration`: attack, decay, release.
double envelope(double t, double duration, double attack, double decay, double release);
// Removes any offset, scales the loudest sample to `peak` (0..1 of full scale), fades the first and
// last milliseconds to zero and converts to 16-bit samples.
AudioClip finish(std::string name, Buffer buffer, double peak);
// A uniform number in -1..1 from a xorshift state (never 0).
double nextNoise(std::uint32_t& state);

}  // namespace zh::synth
