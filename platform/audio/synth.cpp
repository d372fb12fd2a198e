#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zh::synth {
namespace {

constexpr double rate = AudioClip::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;
constexpr double edgeFade = 0.002;  // seconds faded at each end of a finished clip

// Coefficient of a one-pole low-pass filter at `hertz`.
double onePole(double hertz) { return 1 - std::exp(-twoPi * hertz / rate); }

// The span of buffer indices a sound starting at `start` for `duration` covers.
std::pair<std::size_t, std::size_t> span(const Buffer& buffer, double start, double duration) {
    auto first = static_cast<std::size_t>(std::max(0.0, start) * rate);
    auto last = static_cast<std::size_t>(std::max(0.0, start + duration) * rate);
    return {std::min(first, buffer.size()), std::min(last, buffer.size())};
}

// Raised cosine from 0 to 1 as x goes from 0 to 1: smooth at both ends.
double ease(double x) { return 0.5 - 0.5 * std::cos(std::numbers::pi * std::clamp(x, 0.0, 1.0)); }

}  // namespace

std::size_t samplesIn(double seconds) { return static_cast<std::size_t>(seconds * rate); }

Buffer silence(double seconds) { return Buffer(samplesIn(seconds), 0.0); }

double envelope(double t, double duration, double attack, double decay, double release) {
    double rise = t < attack ? ease(t / attack) : 1;
    double fall = duration - t < release ? ease((duration - t) / release) : 1;
    return decay > 0 ? rise * fall * std::exp(-decay * t) : rise * fall;
}

void add(Buffer& buffer, const Tone& tone) {
    auto [first, last] = span(buffer, tone.start, tone.duration);
    if (last <= first) return;
    // Stepped multiplicatively rather than with pow and exp per sample: start-up synthesis stays
    // quick even in unoptimised builds.
    double glide = std::pow(tone.to / tone.from, 1 / (tone.duration * rate));
    double fade = std::exp(-tone.decay / rate);
    double hertz = tone.from, level = tone.amplitude, phase = 0;
    for (std::size_t i = first; i < last; ++i, hertz *= glide, level *= fade) {
        double t = static_cast<double>(i - first) / rate;
        double wobble = tone.vibratoDepth > 0 ? 1 + tone.vibratoDepth * std::sin(twoPi * tone.vibratoHz * t) : 1;
        phase += twoPi * hertz * wobble / rate;
        if (phase > twoPi) phase -= twoPi;
        // sin 2p = 2 sin p cos p and sin 3p = sin p (3 - 4 sin² p): one sine and one cosine a sample.
        double sine = std::sin(phase);
        double wave = sine;
        if (tone.second != 0) wave += tone.second * 2 * sine * std::cos(phase);
        if (tone.third != 0) wave += tone.third * sine * (3 - 4 * sine * sine);
        buffer[i] += level * wave * envelope(t, tone.duration, tone.attack, 0, tone.release);
    }
}

void add(Buffer& buffer, const Noise& noise) {
    auto [first, last] = span(buffer, noise.start, noise.duration);
    std::uint32_t state = noise.seed ? noise.seed : 1;
    double low = 0, rumble = 0;
    double lowK = onePole(noise.lowpassHz), highK = onePole(noise.highpassHz);
    for (std::size_t i = first; i < last; ++i) {
        double t = static_cast<double>(i - first) / rate;
        low += lowK * (nextNoise(state) - low);
        rumble += highK * (low - rumble);
        double band = low - rumble;
        buffer[i] += noise.amplitude * band * envelope(t, noise.duration, noise.attack, noise.decay, noise.release);
    }
}

AudioClip finish(std::string name, Buffer buffer, double peak) {
    AudioClip clip{std::move(name), {}};
    if (buffer.empty()) return clip;
    double mean = 0;
    for (double v : buffer) mean += v;
    mean /= static_cast<double>(buffer.size());
    double loudest = 0;
    for (double& v : buffer) loudest = std::max(loudest, std::fabs(v -= mean));
    double scale = loudest > 0 ? peak / loudest : 0;
    double duration = static_cast<double>(buffer.size()) / rate;
    clip.samples.reserve(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double v = buffer[i] * scale * envelope(t, duration, edgeFade, 0, edgeFade);
        clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767)));
    }
    return clip;
}

double nextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<double>(state) / 2147483647.5 - 1;
}

}  // namespace zh::synth
