// Script verbs for the settings controls and what they change: drag a slider, choose a dropdown's
// option and tap a switch as a player would, and check the screen and the mixer.
#include <fmt/format.h>

#include "platform/audio/audio.h"
#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

// Finds the object at `path` and its control of type C. Either the pointer is set or `error` is,
// with separate reasons for a missing object and for one without that control.
template <class C>
C* controlAt(ScriptContext& c, const std::string& path, Result& error) {
    GameObject* object = c.engine.scenes().find(path);
    C* control = object ? object->get<C>() : nullptr;
    if (!object) error = noObject(path);
    else if (!control) error = fmt::format("'{}' has no {}", path, C::componentTypeName);
    return control;
}

// The shared path of drag, choose and tap: find the control, ask the interface whether something
// blocks it, then act. `action` returns false when the control itself declines, which is reported
// as "refused".
template <class C, class Act>
Result act(ScriptContext& c, const std::string& path, Act&& action) {
    Result error;
    C* control = controlAt<C>(c, path, error);
    if (!control) return error;
    std::string reason = c.engine.ui().blockedReason(*control);
    // The || keeps the action from running on a blocked control, so a script cannot change what a
    // player could not use.
    if (!reason.empty() || !action(*control)) return fmt::format("cannot use '{}': {}", path, reason.empty() ? "refused" : reason);
    return std::nullopt;
}

// Values are compared as whole numbers, so full screen is 1 or 0: `expect screen fullscreen 1`.
Result expectScreen(ScriptContext& c, const Args& a) {
    const Screen& s = c.engine.screen();
    int found = 0;
    if (a[0] == "quality") found = s.qualityLevel;
    else if (a[0] == "fullscreen") found = s.fullScreen ? 1 : 0;
    else if (a[0] == "width") found = s.width;
    else if (a[0] == "height") found = s.height;
    else return fmt::format("unknown screen value '{}' (quality, fullscreen, width, height)", a[0]);
    if (found == argInt(a[1])) return std::nullopt;
    return fmt::format("expected the screen's {} to be {}, found {}", a[0], a[1], found);
}

Result expectMixer(ScriptContext& c, const Args& a) {
    float found = 0;
    // An unknown parameter fails with its own reason instead of being compared as 0.
    if (!c.engine.audio().mixer().getFloat(a[0], found)) return fmt::format("the mixer has no parameter '{}'", a[0]);
    // The tolerance absorbs float rounding: with 0.7 expected, 0.7005 passes and 0.702 fails.
    if (near(found, argNumber(a[1]), 1e-3f)) return std::nullopt;
    return fmt::format("expected the mixer's {} to be {}, found {}", a[0], a[1], found);
}
}  // namespace

// The inner lambdas capture the arguments by reference, which holds because act calls them before
// it returns. The kind `count` refuses a negative option before choose sees it; an index past the
// last option is left to Dropdown::choose.
void addControlVerbs(ScriptRunner& r) {
    r.addVerb("drag", "path number", [](ScriptContext& c, const Args& a) {
        return act<Slider>(c, a[0], [&](Slider& s) { return s.drag(argNumber(a[1])); });
    });
    r.addVerb("choose", "path count", [](ScriptContext& c, const Args& a) {
        return act<Dropdown>(c, a[0], [&](Dropdown& d) { return d.choose(argInt(a[1])); });
    });
    r.addVerb("tap", "path", [](ScriptContext& c, const Args& a) {
        return act<Toggle>(c, a[0], [](Toggle& t) { return t.tap(); });
    });
    r.addVerb("expect screen", "word int", expectScreen);
    r.addVerb("expect mixer", "word number", expectMixer);
}

}  // namespace zh
