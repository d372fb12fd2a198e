/*
 * Registers the script verbs that move a run along, change objects, time and input, and check or
 * print what the game then holds. Each verb is a lambda that gets its arguments as text, already
 * checked against the signature string beside it, so the lambdas convert them without checking
 * again. An action returns nullopt when its line passes and a message when it fails. The actions
 * keep no state of their own: everything is read from or written to the engine in the
 * ScriptContext, and a changed value shows its effect on the game once a later line runs frames.
 */
#include <fmt/format.h>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/render/sprite_renderer.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

GameObject* findObject(ScriptContext& c, const std::string& path) { return c.engine.scenes().find(path); }

// The tolerance is inclusive, so passing 0 demands an exact match.
Result expectNumber(const char* what, float expected, float found, float tolerance = 1e-4f) {
    if (near(expected, found, tolerance)) return std::nullopt;
    return fmt::format("expected {} {}, found {}", what, expected, found);
}

// Depth first, a parent before its children, with coordinates fixed at six decimals so that equal
// runs give equal text.
void dumpTree(std::ostream& out, GameObject& object) {
    Vec3 p = object.transform().position();
    out << fmt::format("{} {} ({:.6f}, {:.6f}) {}\n", object.path(), object.activeInHierarchy() ? "shown" : "hidden",
                       p.x, p.y, object.tag());
    for (Transform* child : object.transform().children()) dumpTree(out, child->gameObject());
}

void addObjectVerbs(ScriptRunner& r) {
    // The sprite an object's renderer shows; a trailing '*' matches any name that starts so (an
    // animation's frames: "character_ghost_*").
    r.addVerb("expect sprite", "path text", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = findObject(c, a[0]);
        if (!object) return noObject(a[0]);
        SpriteRenderer* renderer = object->get<SpriteRenderer>();
        if (!renderer) return "'" + a[0] + "' has no sprite renderer";
        std::string_view wanted = a[1];
        // The star is cut from the view only, so a[1] still shows it in the failure message.
        // "character_ghost_*" compares as the prefix "character_ghost_", and a lone "*" leaves an
        // empty prefix that matches whatever is shown.
        bool prefix = !wanted.empty() && wanted.back() == '*';
        if (prefix) wanted.remove_suffix(1);
        std::string_view shown = renderer->sprite;
        if (prefix ? shown.starts_with(wanted) : shown == wanted) return std::nullopt;
        return fmt::format("expected '{}' to show sprite \"{}\", found \"{}\"", a[0], a[1], renderer->sprite);
    });
    r.addVerb("teleport", "path number number", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = findObject(c, a[0]);
        if (!object) return noObject(a[0]);
        // The script gives only x and y; z is carried over so that the move leaves the object's
        // depth unchanged.
        float z = object->transform().position().z;
        object->transform().setPosition({argNumber(a[1]), argNumber(a[2]), z});
        return std::nullopt;
    });
    r.addVerb("expect active", "path yesno", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = findObject(c, a[0]);
        bool expected = a[1] == "yes";
        // "no" passes for an object that cannot be found, while "yes" fails with the missing path.
        if (!object) return expected ? Result(noObject(a[0])) : std::nullopt;  // a missing object is not shown
        if (object->activeInHierarchy() == expected) return std::nullopt;
        return fmt::format("expected '{}' {}, found it {}", a[0], expected ? "shown" : "hidden",
                           expected ? "hidden" : "shown");
    });
    r.addVerb("expect position", "path number number ?number", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = findObject(c, a[0]);
        if (!object) return noObject(a[0]);
        // The optional fourth argument replaces the default of 0.01 and applies to x and y
        // separately. With the default, an x of 5.009 passes for 5 and 5.02 fails. z is not
        // compared.
        float tolerance = a.size() > 3 ? argNumber(a[3]) : 0.01f;
        Vec3 p = object->transform().position();
        if (near(p.x, argNumber(a[1]), tolerance) && near(p.y, argNumber(a[2]), tolerance)) return std::nullopt;
        return fmt::format("expected '{}' at ({}, {}) within {}, found ({}, {})", a[0], a[1], a[2], tolerance,
                           p.x, p.y);
    });
    r.addVerb("print", "path", [](ScriptContext& c, const Args& a) -> Result {
        GameObject* object = findObject(c, a[0]);
        if (!object) return noObject(a[0]);
        Vec3 p = object->transform().position();
        c.out << fmt::format("{}: tag {}, layer {}, {}, position ({}, {}, {}), components:", a[0], object->tag(),
                             object->layer(), object->activeInHierarchy() ? "shown" : "hidden", p.x, p.y, p.z);
        // A component with an empty type name still prints, as "?", so the list shows how many
        // there are.
        for (const auto& component : object->components())
            c.out << ' ' << (component->typeName().empty() ? "?" : component->typeName());
        c.out << '\n';
        return std::nullopt;
    });
    // Every object of the active and the kept scene with where it is: two runs that should be
    // alike can be compared line by line.
    r.addVerb("dump scene", "", [](ScriptContext& c, const Args&) -> Result {
        c.out << fmt::format("frame {} time {:.6f}\n", c.engine.time().frameCount(), c.engine.time().time());
        // The active scene can be null, hence the test inside the loop; the persistent one is a
        // reference and is always dumped, after the active one.
        for (Scene* scene : {c.engine.scenes().active(), &c.engine.scenes().persistent()})
            if (scene)
                for (GameObject* root : scene->roots()) dumpTree(c.out, *root);
        return std::nullopt;
    });
}

void addTimeVerbs(ScriptRunner& r) {
    r.addVerb("frames", "count", [](ScriptContext& c, const Args& a) -> Result {
        // The signature's "count" has already ruled out negative numbers. The line passes even
        // when the game asks to quit before all the frames have run.
        c.runFrames(argInt(a[0]));
        return std::nullopt;
    });
    r.addVerb("key", "word", [](ScriptContext& c, const Args& a) -> Result {
        Key key = keyFromName(a[0]);
        // The signature only asks for a word, so a wrong key name is found here, when the line
        // runs, and not in the check beforehand.
        if (key == Key::unknown) return "unknown key '" + a[0] + "'";
        // Down for the next frame only: pressed now, released at once, seen as went-down once.
        c.engine.input().pressKey(key);
        c.engine.input().releaseKey(key);
        return std::nullopt;
    });
    r.addVerb("timescale", "number", [](ScriptContext& c, const Args& a) -> Result {
        c.engine.time().setTimeScale(argNumber(a[0]));
        return std::nullopt;
    });
    r.addVerb("expect timescale", "number", [](ScriptContext& c, const Args& a) -> Result {
        // Tolerance 0: the scale must equal the number as argNumber reads it.
        return expectNumber("time scale", argNumber(a[0]), c.engine.time().timeScale(), 0);
    });
    r.addVerb("expect scene", "text", [](ScriptContext& c, const Args& a) -> Result {
        Scene* scene = c.engine.scenes().active();
        // Without an active scene the comparison runs against the text "no scene", which also
        // makes the failure message readable.
        std::string found = scene ? scene->name() : "no scene";
        if (found == a[0]) return std::nullopt;
        return "expected scene \"" + a[0] + "\", found \"" + found + "\"";
    });
    r.addVerb("expect log", "text", [](ScriptContext&, const Args& a) -> Result {
        if (log().contains(a[0])) return std::nullopt;
        // Only the last log line is quoted, which keeps the message short however long the log has
        // grown.
        return "expected the log to hold \"" + a[0] + "\", found " +
               (log().lines().empty() ? "an empty log" : "last \"" + log().lines().back() + "\"");
    });
}
}  // namespace

void addStandardVerbs(ScriptRunner& runner) {
    addObjectVerbs(runner);
    addTimeVerbs(runner);
}

}  // namespace zh
