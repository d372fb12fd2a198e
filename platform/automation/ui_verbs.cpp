#include <fmt/format.h>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;
}  // namespace

void addUiVerbs(ScriptRunner& r) {
    // A tap as a player would make it: a hidden, covered or non-interactable button fails the line.
    r.addVerb("click", "path", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = c.engine.scenes().find(a[0]);
        if (!object) return noObject(a[0]);
        Button* button = object->get<Button>();
        if (!button) return "'" + a[0] + "' is not a button";
        std::string reason = c.engine.ui().blockedReason(*button);
        if (!reason.empty() || !c.engine.ui().click(*button))
            return fmt::format("cannot tap '{}': {}", a[0], reason.empty() ? "refused" : reason);
        return std::nullopt;
    });
    r.addVerb("expect text", "path text", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = c.engine.scenes().find(a[0]);
        if (!object) return noObject(a[0]);
        Text* text = object->get<Text>();
        if (!text) return "'" + a[0] + "' has no text label";
        if (text->text() == a[1]) return std::nullopt;
        return fmt::format("expected '{}' to read \"{}\", found \"{}\"", a[0], a[1], text->text());
    });
}

}  // namespace zh
