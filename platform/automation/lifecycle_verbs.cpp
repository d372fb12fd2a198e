#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"

namespace zh {

// What the window tells the engine when the player switches away: the next frame sees it, as a
// window session's would.
void addLifecycleVerbs(ScriptRunner& r) {
    r.addVerb("focus lost", "", [](ScriptContext& c, const std::vector<std::string>&) -> std::optional<std::string> {
        c.engine.notifyFocusLost();
        return std::nullopt;
    });
}

}  // namespace zh
