#pragma once
// The names of the 32 layers (index = layer number), read from content/layers.json. Scene files
// name layers, physics queries take masks; this is where one becomes the other.
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace zh {

class LayerNames {
public:
    static constexpr int count = 32;

    // Reads a layers file: {"layers": [32 unique, non-empty names]}. False with `error` set
    // (naming the file) when it is missing or broken.
    bool load(const std::filesystem::path& file, std::string& error);
    // The same from text already read; `fileName` is only for messages.
    bool parse(std::string_view text, const std::string& fileName, std::string& error);

    std::optional<int> indexOf(std::string_view name) const;  // layer number of a name
    const std::string& name(int layer) const;                 // "" outside 0..31
    // The mask of the named layers; nullopt if any name is unknown.
    std::optional<LayerMask> mask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, count> names_;
};

}  // namespace zh
