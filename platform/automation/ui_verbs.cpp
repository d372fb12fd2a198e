/*
 * Registers the verbs that tap buttons and check labels the way a player would meet them. The
 * button verbs find their target through one shared lookup and then ask the UI whether a tap could
 * reach it, so "click" and "expect blocked" judge by the same rule. The label verbs read the Text
 * component of the object at the path and compare its colour or its wording.
 */
#include <fmt/format.h>

#include <cmath>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;
}  // namespace

namespace {
// Returns null exactly when it has set `error`, so a caller can hand `error` straight back as its
// result. A missing object and an object without a Button get different messages.
Button* buttonAt(ScriptContext& c, const std::string& path, Result& error) {
    GameObject* object = c.engine.scenes().find(path);
    Button* button = object ? object->get<Button>() : nullptr;
    if (!object) error = noObject(path);
    else if (!button) error = "'" + path + "' is not a button";
    return button;
}
}  // namespace

void addUiVerbs(ScriptRunner& r) {
    // A tap as a player would make it: a hidden, covered or non-interactable button fails the line.
    r.addVerb("click", "path", [](ScriptContext& c, const Args& a) -> Result {
        Result error;
        Button* button = buttonAt(c, a[0], error);
        if (!button) return error;
        std::string reason = c.engine.ui().blockedReason(*button);
        // The click is only attempted when nothing blocks the button. If the click itself still
        // returns false there is no reason to quote, and the message says "refused".
        if (!reason.empty() || !c.engine.ui().click(*button))
            return fmt::format("cannot tap '{}': {}", a[0], reason.empty() ? "refused" : reason);
        return std::nullopt;
    });
    // The opposite: a player's tap cannot reach the button (hidden, covered, disabled, off screen).
    r.addVerb("expect blocked", "path", [](ScriptContext& c, const Args& a) -> Result {
        Result error;
        Button* button = buttonAt(c, a[0], error);
        // A wrong path fails the line instead of counting as blocked, so a misspelt name cannot
        // make this check pass.
        if (!button) return error;
        if (!c.engine.ui().blockedReason(*button).empty()) return std::nullopt;
        return fmt::format("expected '{}' out of a tap's reach, found it tappable", a[0]);
    });
    // A label's colour as 8-bit red, green, blue and alpha.
    r.addVerb("expect colour", "path int int int int", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = c.engine.scenes().find(a[0]);
        if (!object) return noObject(a[0]);
        Text* text = object->get<Text>();
        if (!text) return "'" + a[0] + "' has no text label";
        Color found = text->color();
        const float channels[] = {found.r, found.g, found.b, found.a};
        bool same = true;
        // Channels are floats where 1 stands for 255, so half a step of slack absorbs the
        // rounding: 0.5 becomes 127.5 and matches both 127 and 128, but not 126.
        for (int i = 0; i < 4; ++i) same = same && std::fabs(channels[i] * 255 - argNumber(a[1 + i])) <= 0.5f;
        if (same) return std::nullopt;
        return fmt::format("expected '{}' in colour ({}, {}, {}, {}), found ({:.0f}, {:.0f}, {:.0f}, {:.0f})", a[0], a[1],
                           a[2], a[3], a[4], found.r * 255, found.g * 255, found.b * 255, found.a * 255);
    });
    r.addVerb("expect text", "path text", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = c.engine.scenes().find(a[0]);
        if (!object) return noObject(a[0]);
        Text* text = object->get<Text>();
        if (!text) return "'" + a[0] + "' has no text label";
        // The whole text must match, including case and spaces.
        if (text->text() == a[1]) return std::nullopt;
        return fmt::format("expected '{}' to read \"{}\", found \"{}\"", a[0], a[1], text->text());
    });
}

}  // namespace zh
