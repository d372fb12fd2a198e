#include "app/settings_file.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.h"

namespace zh::app {

SettingsFile readSettingsFile(const std::filesystem::path& dataFolder) {
    SettingsFile settings;
    const std::filesystem::path file = dataFolder / SettingsFile::fileName;
    std::ifstream in(file, std::ios::binary);
    if (!in) return settings;
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object()) {
        settings.problem = file.string() + " is not a JSON object";
        return settings;
    }
    for (const auto& [name, value] : json.items()) {
        if (name != "services") {
            settings.problem = file.string() + ": unknown setting '" + name + "'";
            return settings;
        }
        if (!value.is_string() || !isServicesUrl(value.get<std::string>())) {
            settings.problem = file.string() + ": \"services\" must be an address such as \"http://127.0.0.1:8080\"";
            return settings;
        }
        settings.services = value.get<std::string>();
    }
    return settings;
}

}  // namespace zh::app
