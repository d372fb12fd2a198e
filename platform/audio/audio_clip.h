#pragma once
// A sound as the game holds it: one channel of signed 16-bit samples at 44.1 kHz, known by name.
#include <cstdint>
#include <string>
#include <vector>

namespace zh {

struct AudioClip {
    static constexpr int sampleRate = 44100;  // samples per second

    std::string name;                   // what scenes and behaviours call it ("jump")
    std::vector<std::int16_t> samples;  // mono, signed 16-bit
    float length() const { return static_cast<float>(samples.size()) / sampleRate; }  // seconds
};

}  // namespace zh
