#include "platform/audio/clip_synth.h"

#include <cmath>
#include <map>
#include <mutex>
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
void walk(Buffer& b) {
    synth::add(b, Noise{.duration = 0.09, .amplitude = 1, .lowpassHz = 900, .highpassHz = 120,
                        .attack = 0.004, .decay = 40, .release = 0.02, .seed = 7});
    synth::add(b, Tone{.duration = 0.08, .from = 120, .to = 70, .amplitude = 0.05, .attack = 0.003,
                       .decay = 35, .release = 0.02});
}

// A rising blip.
void jump(Buffer& b) {
    synth::add(b, Tone{.duration = 0.2, .from = 330, .to = 880, .attack = 0.006, .decay = 9,
                       .release = 0.03, .second = 0.25, .third = 0.08});
}

// Rushing air: noise whose brightness and level swell and ebb once per loop, silent at the seam,
// so the loop repeats without a click.
void wind(Buffer& b) {
    const double seconds = static_cast<double>(b.size()) / rate;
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
}

// A falling tone with a little wobble.
void die(Buffer& b) {
    synth::add(b, Tone{.duration = 0.62, .from = 660, .to = 150, .attack = 0.01, .decay = 2.5,
                       .release = 0.08, .second = 0.3, .third = 0.12, .vibratoHz = 7, .vibratoDepth = 0.03});
}

// A bright two-note chime, B5 then E6.
void coin(Buffer& b) {
    synth::add(b, Tone{.duration = 0.09, .from = note(83), .to = note(83), .amplitude = 0.8, .attack = 0.002,
                       .decay = 6, .release = 0.02, .second = 0.15});
    synth::add(b, Tone{.start = 0.08, .duration = 0.42, .from = note(88), .to = note(88), .attack = 0.002,
                       .decay = 7, .release = 0.05, .second = 0.15, .third = 0.05});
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
void checkpoint(Buffer& b) {
    play(b, {{72, 0, 1}, {76, 1, 1}, {79, 2, 1}, {84, 3, 5.5}, {79, 3, 5.5}}, 0.09, bell);
}

// The finish jingle: a run up to a long C major chord.
void win(Buffer& b) {
    play(b, {{67, 0, 1}, {72, 1, 1}, {76, 2, 1}, {79, 3, 2}, {76, 5, 1}, {79, 6, 1}, {84, 7, 6.5}, {76, 7, 6.5},
             {72, 7, 6.5}, {60, 7, 6.5}},
         0.14, bell);
}

// A tiny tick for buttons.
void click(Buffer& b) {
    synth::add(b, Tone{.duration = 0.03, .from = 1900, .to = 1500, .attack = 0.001, .decay = 120, .release = 0.008});
    synth::add(b, Noise{.duration = 0.02, .amplitude = 0.6, .lowpassHz = 8000, .highpassHz = 2500,
                        .attack = 0.0005, .decay = 150, .release = 0.005, .seed = 3});
}

// A calm menu tune: C, A minor, F and G, four beats each, with a pentatonic melody over gentle
// arpeggios and a soft bass. Every note ends inside the loop, so it repeats without a seam.
constexpr double musicBeat = 60.0 / 84;  // seconds

void music(Buffer& b) {
    constexpr double beat = musicBeat;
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
}

// A sound's recipe: its length is known without making it, so a game without a device (or with
// one that discards everything) models playing it without ever synthesising it.
struct ClipRow {
    const char* name;
    double seconds;  // length of the clip
    void (*make)(Buffer&);  // mixes the sound into a silent buffer of that length
    double peak;  // loudest sample, fraction of full scale: modest, and balanced against the others
};

const ClipRow clipTable[] = {
    {"walk", 0.1, walk, 0.30},      {"jump", 0.2, jump, 0.40},
    {"wind", 3, wind, 0.28},        {"die", 0.65, die, 0.42},
    {"coin", 0.5, coin, 0.40},      {"checkpoint", 0.9, checkpoint, 0.42},
    {"win", 2.1, win, 0.45},        {"click", 0.035, click, 0.30},
    {"music", 16 * musicBeat, music, 0.35},
};

const ClipRow* findRow(std::string_view name) {
    for (const ClipRow& row : clipTable)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

const std::vector<std::string>& synthesisedClipNames() {
    static const auto names = [] {
        std::vector<std::string> all;
        for (const ClipRow& row : clipTable) all.emplace_back(row.name);
        return all;
    }();
    return names;
}

std::size_t synthesisedClipSamples(std::string_view name) {
    const ClipRow* row = findRow(name);
    return row ? synth::samplesIn(row->seconds) : 0;
}

std::shared_ptr<const AudioClip> synthesisedClip(std::string_view name) {
    static std::mutex guard;  // the audio system's worker and the main thread both ask
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> made;
    {
        std::lock_guard lock(guard);
        if (auto it = made.find(name); it != made.end()) return it->second;
    }
    const ClipRow* row = findRow(name);
    if (!row) return nullptr;
    Buffer b = synth::silence(row->seconds);
    row->make(b);
    auto clip = std::make_shared<const AudioClip>(synth::finish(row->name, std::move(b), row->peak));
    std::lock_guard lock(guard);
    return made.emplace(row->name, clip).first->second;  // a clip made twice at once keeps the first
}

}  // namespace zh
