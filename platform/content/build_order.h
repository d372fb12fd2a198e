#pragma once
// The build order: which scenes exist, in which order (a scene's build index is its place), and
// which file under scenes/ holds each. {"scenes": [{"name": "Start Scene", "file": "start_scene.json"}]}
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zh::content {

struct BuildOrderEntry {
    std::string name;  // the scene name the game loads it by
    std::string file;  // a plain file name inside scenes/
};

// A file name that stays inside its folder: letters, digits, ' ', '_', '-' and '.', ending in
// ".json", not starting with '.', so no "..", no '/', no '\\' and no absolute path.
bool isPlainSceneFileName(std::string_view name);

// More scenes than a game of this kind could hold: a longer list is refused before it is read.
constexpr std::size_t maxBuildOrderScenes = 1000;

// Parses a build order file; false with `error` set (naming `fileName`) when anything is wrong:
// malformed JSON, unknown keys, more than maxBuildOrderScenes scenes, a repeated scene name or file, a file name that is not plain.
bool parseBuildOrder(std::string_view text, const std::string& fileName, std::vector<BuildOrderEntry>& out,
                     std::string& error);

}  // namespace zh::content
