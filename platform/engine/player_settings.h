#pragma once
// What the player chose on the settings screen, kept by the platform in settings.json of the data
// folder beside what a deployment writes there (the services address): "volume" (decibels),
// "resolution" ([width, height]), "quality" and "fullScreen". Written atomically (a new file moved
// over the old one), keeping every other key; read strictly: a value of the wrong kind or out of
// range makes the whole player part fall back to the defaults, with a log line.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zh {

class Engine;

struct PlayerSettings {
    static constexpr const char* fileName = "settings.json";  // inside the data folder

    float volumeDb = 0;      // the mixer's "Volume", -80 to 0
    int width = 0;           // resolution in pixels; 0 for "as the window opens"
    int height = 0;
    int quality = -1;        // graphics quality level; -1 for the window's own
    bool fullScreen = false;
    friend bool operator==(const PlayerSettings&, const PlayerSettings&) = default;
};

bool isPlayerSettingKey(std::string_view key);  // the keys above, which other readers skip
// The player's keys of a settings file's text (other keys are not looked at); nullopt with
// `problem` when one of them is broken or the text is no JSON object.
std::optional<PlayerSettings> parsePlayerSettings(std::string_view text, std::string& problem);

// Loads the player's settings into an engine at start and writes them back when they change.
class PlayerSettingsKeeper {
public:
    explicit PlayerSettingsKeeper(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
    // Reads the file (missing: defaults; broken: defaults and a log line) and applies it: volume,
    // quality, full screen (--fullscreen stays), and the resolution when in full screen.
    void load(Engine& engine);
    // Writes the engine's present choices if they differ from what the file holds; false and a
    // log line when the file cannot be written.
    bool keep(Engine& engine);
    const PlayerSettings& kept() const { return kept_; }

private:
    std::filesystem::path folder_;
    PlayerSettings kept_;
};

}  // namespace zh
