// Feeds arbitrary bytes to the reader of content/adverts.json: each input is refused with the key
// at fault or read into a configuration the advert service can use as it stands, and never
// crashes, leaks or reads out of bounds.
#include <cstdint>
#include <string_view>

#include "platform/services/advert_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto config = zh::parseAdvertConfig(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!config) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    // What the service relies on: the default placement exists, and every placement closes within
    // its length, also with the headless timings.
    if (!config->find(config->defaultPlacement)) __builtin_trap();
    for (const zh::AdvertConfig& c : {*config, config->forHeadless()})
        for (const zh::AdvertPlacement& p : c.placements)
            if (!(p.lengthSeconds > 0 && p.closableAfterSeconds >= 0 && p.closableAfterSeconds <= p.lengthSeconds))
                __builtin_trap();
    return 0;
}
