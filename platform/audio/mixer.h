#pragma once
// Output groups and the mixer that scales them. Groups form a small tree under "Master"; a source's
// gain is its volume times the gains of its group and every group above it.
#include <string>
#include <string_view>
#include <vector>

namespace zh {

// Linear gain of a level in decibels: 0 dB is 1, -6 dB about 0.5, -80 dB and below silent.
float decibelsToGain(float decibels);

struct MixerGroup {
    std::string name;      // "Master", "Music", "Effects"
    int parent = -1;       // index of the group it feeds, -1 for the master group
    float volumeDb = 0;    // its own level, decibels
};

class AudioMixer {
public:
    static constexpr float silentDb = -80;  // decibels: at or below this a group is silent
    static constexpr float loudestDb = 20;  // decibels: the highest level a group accepts

    explicit AudioMixer(std::string name);

    const std::string& name() const { return name_; }
    // Sets an exposed parameter ("Volume": the master level in decibels, clamped to -80..20);
    // false when the mixer exposes no parameter of that name or the value is not a number.
    bool setFloat(std::string_view parameter, float value);
    // Reads an exposed parameter into `value`; false (value untouched) when there is none.
    bool getFloat(std::string_view parameter, float& value) const;

    int findGroup(std::string_view name) const;  // index, -1 when there is no such group
    float groupGain(int group) const;            // linear gain of a group and all above it; 1 for -1
    float groupGain(std::string_view name) const;  // the same by name; 1 for an unknown name
    const std::vector<MixerGroup>& groups() const { return groups_; }

private:
    std::string name_;
    std::vector<MixerGroup> groups_;
};

}  // namespace zh
