#include "platform/audio/clip_synth.h"

#include <cmath>
#include <map>
#include <numbers>

#include "platform/audio/synth.h"

namespace zh {
namespace {

using synth::Buffer;
using synth::Noise;
using synth::Tone;

constexpr double rate = AudioClip::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;

// Equal-tempered pitch of a MIDI note number (69 is A4 at 440 Hz).
double note(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A soft footstep: a dull scuff over a low thump, over in a tenth of a second.
Buffer walk() {
    Buffer b = synth::silence(0.1);
    synth::add(b, Noise{.duration = 0.09, .amplitude = 1, .lowpassHz = 900, .highpassHz = 120,
                        .attack = 0.004, .decay = 40, .release = 0.02, .seed = 7});
    synth::add(b, Tone{.duration = 0.08, .from = 120, .to = 70, .amplitude = 0.05, .attack = 0.003,
                       .decay = 35, .release = 0.02});
    return b;
}

// A rising blip.
Buffer jump() {
    Buffer b = synth::silence(0.2);
    synth::add(b, Tone{.duration = 0.2, .from = 330, .to = 880, .attack = 0.006, .decay = 9,
                       .release = 0.03, .second = 0.25, .third = 0.08});
    return b;
}

// Rushing air: noise whose brightness and level swell and ebb once per loop, silent at the seam,
// so the loop repeats without a click.
Buffer wind() {
    constexpr double seconds = 3;
    Buffer b = synth::silence(seconds);
    std::uint32_t state = 99;
    double low = 0, rumble = 0, lower = 0, k = 0;
    const double rumbleK = 1 - std::exp(-twoPi * 120 / rate);
    for (std::size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / rate;
        double swell = std::sin(std::numbers::pi * t / seconds) * (0.8 + 0.2 * std::sin(2 * twoPi * t / seconds));
        if (i % 64 == 0) k = 1 - std::exp(-twoPi * (250 + 650 * swell) / rate);  // the cutoff moves slowly
        low += k * (synth::nextNoise(state) - low);
        lower += k * (low - lower);  // two poles: a softer hiss
        rumble += rumbleK * (lower - rumble);
        b[i] = (lower - rumble) * swell;
    }
    return b;
}

// A falling tone with a little wobble.
Buffer die() {
    Buffer b = synth::silence(0.65);
    synth::add(b, Tone{.duration = 0.62, .from = 660, .to = 150, .attack = 0.01, .decay = 2.5,
                       .release = 0.08, .second = 0.3, .third = 0.12, .vibratoHz = 7, .vibratoDepth = 0.03});
    return b;
}

// A bright two-note chime, B5 then E6.
Buffer coin() {
    Buffer b = synth::silence(0.5);
    synth::add(b, Tone{.duration = 0.09, .from = note(83), .to = note(83), .amplitude = 0.8, .attack = 0.002,
                       .decay = 6, .release = 0.02, .second = 0.15});
    synth::add(b, Tone{.start = 0.08, .duration = 0.42, .from = note(88), .to = note(88), .attack = 0.002,
                       .decay = 7, .release = 0.05, .second = 0.15, .third = 0.05});
    return b;
}

// Notes of a melody: MIDI note, start and length in beats.
struct Step {
    int midi;
    double beat, beats;
};

// Plays `steps` at `beatSeconds` per beat with the same voice.
void play(Buffer& b, std::initializer_list<Step> steps, double beatSeconds, Tone voice) {
    for (const Step& s : steps) {
        voice.start = s.beat * beatSeconds;
        voice.duration = s.beats * beatSeconds;
        voice.from = voice.to = note(s.midi);
        synth::add(b, voice);
    }
}

const Tone bell{.amplitude = 0.5, .attack = 0.004, .decay = 4, .release = 0.05, .second = 0.2, .third = 0.06};

// A short upward fanfare: C5 E5 G5 and a held C6 over G5.
Buffer checkpoint() {
    Buffer b = synth::silence(0.9);
    play(b, {{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 5.5}, {79, 3, 5.5}}, 0.09, bell);
    return b;
}

// The finish jingle: a run up to a long C major chord.
Buffer win() {
    Buffer b = synth::silence(2.1);
    play(b, {{67, 0, 1}, {72, 1, 1}, {76, 2, 1}, {79, 3, 2}, {76, 5, 1}, {79, 6, 1}, {84, 7, 6.5}, {76, 7, 6.5},
             {72, 7, 6.5}, {60, 7, 6.5}},
         0.14, bell);
    return b;
}

// A tiny tick for buttons.
Buffer click() {
    Buffer b = synth::silence(0.035);
    synth::add(b, Tone{.duration = 0.03, .from = 1900, .to = 1500, .attack = 0.001, .decay = 120, .release = 0.008});
    synth::add(b, Noise{.duration = 0.02, .amplitude = 0.6, .lowpassHz = 8000, .highpassHz = 2500,
                        .attack = 0.0005, .decay = 150, .release = 0.005, .seed = 3});
    return b;
}

// A calm menu tune: C, A minor, F and G, four beats each, with a pentatonic melody over gentle
// arpeggios and a soft bass. Every note ends inside the loop, so it repeats without a seam.
Buffer music() {
    constexpr double beat = 60.0 / 84;
    Buffer b = synth::silence(16 * beat);
    const int roots[] = {48, 45, 41, 43};  // C3 A2 F2 G2
    const int chords[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    Tone bass{.amplitude = 0.6, .attack = 0.03, .decay = 0.7, .release = 0.2, .second = 0.2};
    Tone arp{.amplitude = 0.22, .attack = 0.01, .decay = 3, .release = 0.08, .second = 0.1};
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * 4.0;
        play(b, {{roots[bar], at, 3.9}}, beat, bass);
        const int order[] = {0, 2, 1, 2, 0, 2, 1, 2};
        for (int e = 0; e < 8; ++e) play(b, {{chords[bar][order[e]], at + e * 0.5, 0.9}}, beat, arp);
    }
    Tone lead{.amplitude = 0.35, .attack = 0.02, .decay = 1.2, .release = 0.1, .second = 0.08,
              .vibratoHz = 5, .vibratoDepth = 0.004};
    play(b,
         {{76, 0, 1}, {79, 1, 1}, {81, 2, 1}, {79, 3, 1}, {76, 4, 1}, {74, 5, 1}, {72, 6, 2}, {72, 8, 1},
          {74, 9, 1}, {76, 10, 1}, {79, 11, 1}, {74, 12, 1.5}, {76, 13.5, 0.5}, {74, 14, 1.9}},
         beat, lead);
    return b;
}

struct ClipRow {
    const char* name;
    Buffer (*make)();
    double peak;  // loudest sample, fraction of full scale: modest, and balanced against the others
};

const ClipRow clipTable[] = {
    {"walk", walk, 0.30},         {"jump", jump, 0.40}, {"wind", wind, 0.28},
    {"die", die, 0.42},           {"coin", coin, 0.40}, {"checkpoint", checkpoint, 0.42},
    {"win", win, 0.45},           {"click", click, 0.30}, {"music", music, 0.35},
};

}  // namespace

const std::vector<std::string>& synthesisedClipNames() {
    static const auto names = [] {
        std::vector<std::string> all;
        for (const ClipRow& row : clipTable) all.emplace_back(row.name);
        return all;
    }();
    return names;
}

std::shared_ptr<const AudioClip> synthesisedClip(std::string_view name) {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    for (const ClipRow& row : clipTable) {
        if (name != row.name) continue;
        auto clip = std::make_shared<const AudioClip>(synth::finish(row.name, row.make(), row.peak));
        made.emplace(row.name, clip);
        return clip;
    }
    return nullptr;
}

}  // namespace zh
