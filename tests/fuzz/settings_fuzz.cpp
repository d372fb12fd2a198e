// Feeds arbitrary bytes to the reader of the data folder's settings file: each input is refused
// with the reason or read, and never crashes, leaks or reads out of bounds.
#include <cstdint>
#include <string_view>

#include "app/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zh::app::SettingsFile settings =
        zh::app::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size), "settings.json");
    if (!settings.problem.empty() && !settings.services.empty()) __builtin_trap();  // refused means unused
    return 0;
}
