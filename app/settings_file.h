#pragma once
// The settings file of the data folder, settings.json: what a player or a deployment sets once
// instead of on every command line. Today it holds the online services' address:
//   {"services": "http://127.0.0.1:8080"}
// A missing file means no settings; a file that cannot be read as such (not a regular file, larger
// than maxSettingsBytes, not strict JSON, an unknown setting) is reported and ignored.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zh::app {

struct SettingsFile {
    static constexpr const char* fileName = "settings.json";  // inside the data folder
    std::string services;  // zonehop-server's address; empty: local services only
    std::string problem;   // why the file was ignored; empty when it was read or is absent
};

constexpr std::size_t maxSettingsBytes = 64u << 10;  // a settings file is a few lines

SettingsFile readSettingsFile(const std::filesystem::path& dataFolder);
// The settings in `text`; `name` names the file in the problem.
SettingsFile parseSettings(std::string_view text, const std::string& name);

}  // namespace zh::app
