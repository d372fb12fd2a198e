// Feeds arbitrary bytes to the script reader and to the check of every line against the verbs a
// game run offers: each input is refused with the line and the reason, or passes.
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/automation/game_verbs.h"
#include "platform/automation/script.h"
#include "platform/automation/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zh::ScriptRunner* runner = [] {
        auto* r = new zh::ScriptRunner;
        zh::addStandardVerbs(*r);
        zh::addStoreVerbs(*r);
        zh::addUiVerbs(*r);
        zh::addServiceVerbs(*r);
        zh::addLifecycleVerbs(*r);
        zh::game::addGameVerbs(*r);
        return r;
    }();
    std::optional<zh::ScriptError> error;
    auto lines = zh::parseScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!error) error = runner->check(lines);
    return 0;
}
