#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>

namespace zh {
namespace {

struct GroupRow {
    const char* name;
    const char* parent;  // nullptr for the master group
};

// The output groups a scene may name. Music and effects feed the master, so the one volume slider
// reaches everything.
constexpr GroupRow groupTable[] = {
    {"Master", nullptr},
    {"Music", "Master"},
    {"Effects", "Master"},
};

struct ParameterRow {
    const char* name;
    const char* group;  // whose level the parameter is
};

// The parameters the mixer exposes to the game, each the level of one group in decibels.
constexpr ParameterRow parameterTable[] = {
    {"Volume", "Master"},
};

const ParameterRow* findParameter(std::string_view name) {
    for (const auto& row : parameterTable)
        if (name == row.name) return &row;
    return nullptr;
}

}  // namespace

float decibelsToGain(float decibels) {
    if (std::isnan(decibels) || decibels <= AudioMixer::silentDb) return 0;
    return std::pow(10.0f, std::min(decibels, AudioMixer::loudestDb) / 20.0f);
}

AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) {
    for (const auto& row : groupTable) groups_.push_back({row.name, -1, 0});
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groupTable[i].parent) groups_[i].parent = findGroup(groupTable[i].parent);
}

bool AudioMixer::setFloat(std::string_view parameter, float value) {
    const ParameterRow* row = findParameter(parameter);
    if (!row || std::isnan(value)) return false;
    groups_[findGroup(row->group)].volumeDb = std::clamp(value, silentDb, loudestDb);
    return true;
}

bool AudioMixer::getFloat(std::string_view parameter, float& value) const {
    const ParameterRow* row = findParameter(parameter);
    if (!row) return false;
    value = groups_[findGroup(row->group)].volumeDb;
    return true;
}

int AudioMixer::findGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].name == name) return static_cast<int>(i);
    return -1;
}

float AudioMixer::groupGain(int group) const {
    float gain = 1;
    // Bounded by the group count, so even a table with a cycle could not loop forever.
    for (std::size_t hops = 0; group >= 0 && static_cast<std::size_t>(group) < groups_.size() &&
                               hops < groups_.size();
         ++hops) {
        gain *= decibelsToGain(groups_[group].volumeDb);
        group = groups_[group].parent;
    }
    return gain;
}

float AudioMixer::groupGain(std::string_view name) const { return groupGain(findGroup(name)); }

}  // namespace zh
