// Feeds arbitrary bytes to both readers of the data folder's settings file (the services address,
// and the player's screen and sound choices): each input is refused with the reason or read, and
// never crashes, leaks or reads out of bounds.
#include <cstdint>
#include <string_view>

#include "app/settings_file.h"
#include "platform/engine/player_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    zh::app::SettingsFile settings = zh::app::parseSettings(text, "settings.json");
    if (!settings.problem.empty() && !settings.services.empty()) __builtin_trap();  // refused means unused
    std::string problem;
    auto player = zh::parsePlayerSettings(text, problem);
    if (!player && problem.empty()) __builtin_trap();  // a refusal always says why
    if (player && !(player->volumeDb >= -80 && player->volumeDb <= 0 && player->width >= 0 && player->height >= 0))
        __builtin_trap();
    return 0;
}
