/*
 * Reads the data folder's settings into a SettingsFile and hands back a value even when reading
 * fails. readSettingsFile locates and loads the text, then passes it to parseSettings, which
 * checks it key by key. The first problem ends the parse and drops whatever was already taken.
 */
#include "app/settings_file.h"

#include <system_error>

#include "app/options.h"
#include "platform/content/strict_json.h"
#include "platform/core/small_file.h"
#include "platform/engine/player_settings.h"

namespace zh::app {

namespace fs = std::filesystem;

namespace {
SettingsFile ignored(std::string problem) {
    SettingsFile settings;
    settings.problem = std::move(problem);
    return settings;
}
}  // namespace

SettingsFile parseSettings(std::string_view text, const std::string& name) {
    nlohmann::json json;
    content::JsonProblem problem;
    if (!content::parseStrictJson(text, json, problem)) return ignored(name + ": " + problem.message);
    if (!json.is_object()) return ignored(name + " is not a JSON object");
    SettingsFile settings;
    for (const auto& [key, value] : json.items()) {
        // Skipped before the unknown-key test below, which would otherwise reject the whole file;
        // the value is not checked here.
        if (isPlayerSettingKey(key)) continue;  // the settings screen's, read by PlayerSettingsKeeper
        if (key != "services") return ignored(name + ": unknown setting '" + key + "'");
        // The type test must come first, since get<std::string>() throws on a JSON value that is
        // not a string.
        if (!value.is_string() || !isServicesUrl(value.get<std::string>()))
            return ignored(name + ": \"services\" must be an address such as \"http://127.0.0.1:8080\"");
        settings.services = value.get<std::string>();
    }
    return settings;
}

SettingsFile readSettingsFile(const fs::path& dataFolder) {
    const fs::path file = dataFolder / SettingsFile::fileName;
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link does not count as absent and
    // goes on to the read.
    if (!fs::exists(fs::symlink_status(file, ec))) return {};  // no file: no settings
    std::string text, error;
    if (!readSmallFile(file, maxSettingsBytes, text, error)) return ignored(error);
    return parseSettings(text, file.string());
}

}  // namespace zh::app
