/*
 * Gives scripts verbs that act on the running engine and check its state. Each verb function gets
 * the context and its words already split, and answers with nothing on success or with a sentence
 * telling what went wrong. Input verbs look for a shown control in the active scene or feed raw
 * touches to the input. The expect verbs read a value, compare it and put the expected and the
 * found one into the message. The functions reach the runner through addGameVerbs, each with a
 * pattern of the arguments it takes.
 */
#include "game/automation/game_verbs.h"

#include <cmath>

#include <fmt/format.h>

#include "game/automation/scene_search.h"
#include "game/automation/shared_value_table.h"
#include "platform/audio/audio.h"
#include "platform/engine/engine.h"
#include "platform/physics/physics.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_system.h"

namespace zh::game {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

// Shared by touch and release, which is how the second verb lifts the finger the first one put
// down.
constexpr std::int64_t scriptFinger = 9001;  // a finger id no device hands out

// May be null, so callers test the scene before they search it.
Scene* activeScene(ScriptContext& c) { return c.engine.scenes().active(); }

Result holdJoystick(ScriptContext& c, const Args& a) {
    Scene* scene = activeScene(c);
    Joystick* joystick = scene ? findActive<Joystick>(*scene) : nullptr;
    if (!joystick) return std::string("no shown joystick in the scene");
    // Tested before the number is read, since the word release would fail as one.
    if (a[0] == "release") {
        joystick->release();
        return std::nullopt;
    }
    float fraction = 0;
    // The verb's pattern is a plain word so that release fits too. That leaves the number check to
    // this block, which turns the exception into a message for the script.
    try {
        fraction = argNumber(a[0]);
    } catch (const std::exception&) {
        return "'" + a[0] + "' is neither a number nor release";
    }
    if (!joystick->hold(fraction)) return std::string("the joystick refuses to be held (hidden or disabled)");
    return std::nullopt;
}

// Goes through the UI system's click instead of calling the button directly, so a button that
// cannot be tapped fails the verb, and the message carries the UI's own reason.
Result pressJump(ScriptContext& c, const Args&) {
    Scene* scene = activeScene(c);
    Button* button = scene ? findActive<Button>(*scene, "JumpButton") : nullptr;
    if (!button) return std::string("no shown Button on an object named JumpButton");
    if (c.engine.ui().click(*button)) return std::nullopt;
    return "the jump button cannot be tapped: " + c.engine.ui().blockedReason(*button);
}

// Scales the fractions to the screen: 0.5 and 0.25 on a 1920 by 1080 screen give the point (960,
// 270). The finger stays down when the verb ends, until touchUp gets the same id.
Result touchAt(ScriptContext& c, const Args& a) {
    Input& input = c.engine.input();
    Vec2 at{argNumber(a[0]) * static_cast<float>(input.screenWidth()),
            argNumber(a[1]) * static_cast<float>(input.screenHeight())};
    input.touchDown(scriptFinger, at);
    return std::nullopt;
}

Result releaseTouch(ScriptContext& c, const Args&) {
    c.engine.input().touchUp(scriptFinger);
    return std::nullopt;
}

void addInputVerbs(ScriptRunner& r) {
    r.addVerb("joystick", "word", holdJoystick);
    r.addVerb("jump", "", pressJump);
    r.addVerb("touch", "number number", touchAt);
    r.addVerb("release", "", releaseTouch);
}

// Compares each axis by itself, not the length of the difference. The fourth word exists only if
// the script gave a tolerance, so the size is tested before it is read.
Result expectVelocity(ScriptContext& c, const Args& a) {
    GameObject* object = c.engine.scenes().find(a[0]);
    if (!object) return noObject(a[0]);
    RigidBody* body = object->get<RigidBody>();
    if (!body) return "'" + a[0] + "' has no rigid body";
    float tolerance = a.size() > 3 ? argNumber(a[3]) : 0.01f;
    Vec2 v = body->velocity();
    if (near(v.x, argNumber(a[1]), tolerance) && near(v.y, argNumber(a[2]), tolerance)) return std::nullopt;
    return fmt::format("expected '{}' moving at ({}, {}) within {}, found ({}, {})", a[0], a[1], a[2], tolerance,
                       v.x, v.y);
}

// Only y has a tolerance; x must be exactly 0, so a sideways pull fails even when y is right.
Result expectGravity(ScriptContext& c, const Args& a) {
    Vec2 g = c.engine.physics().gravity();
    if (g.x == 0 && near(g.y, argNumber(a[0]), 1e-4f)) return std::nullopt;
    return fmt::format("expected gravity (0, {}), found ({}, {})", a[0], g.x, g.y);
}

Result expectPlaying(ScriptContext& c, const Args& a) {
    GameObject* object = c.engine.scenes().find(a[0]);
    if (!object) return noObject(a[0]);
    SoundSource* sound = object->get<SoundSource>();
    if (!sound) return "'" + a[0] + "' has no sound source";
    // Any word but yes counts as no here; the yesno pattern is what narrows the choice.
    bool expected = a[1] == "yes";
    if (sound->isPlaying() == expected) return std::nullopt;
    return fmt::format("expected the sound of '{}' {}, found it {}", a[0], expected ? "playing" : "silent",
                       expected ? "silent" : "playing");
}

// Measures from the second object to the first, in x and y only; a difference in depth is ignored.
// An object at (5, 2) seen from one at (3, 1) has the offset (2, 1).
Result expectOffset(ScriptContext& c, const Args& a) {
    GameObject* object = c.engine.scenes().find(a[0]);
    GameObject* from = c.engine.scenes().find(a[1]);
    if (!object) return noObject(a[0]);
    if (!from) return noObject(a[1]);
    float tolerance = a.size() > 4 ? argNumber(a[4]) : 0.01f;
    Vec3 d = object->transform().position() - from->transform().position();
    if (near(d.x, argNumber(a[2]), tolerance) && near(d.y, argNumber(a[3]), tolerance)) return std::nullopt;
    return fmt::format("expected '{}' at ({}, {}) from '{}' within {}, found ({}, {})", a[0], a[2], a[3], a[1],
                       tolerance, d.x, d.y);
}

// Needs no context, since the table points at global state. The entry's own type decides how the
// expected word is compared.
Result expectShared(ScriptContext&, const Args& a) {
    const SharedValueEntry* entry = findSharedValue(a[0]);
    if (!entry) return "no shared value named '" + a[0] + "' (write it as Owner.Value)";
    if (sharedValueMatches(*entry, a[1])) return std::nullopt;
    return fmt::format("expected {} to be {}, found {}", a[0], a[1], sharedValueText(*entry));
}

// Facing follows the sign of the local scale's x, as the controller and the camera read it.
Result expectFacing(ScriptContext& c, const Args& a) {
    GameObject* object = c.engine.scenes().find(a[0]);
    if (!object) return noObject(a[0]);
    // Refuses other words first; otherwise a misspelt direction would be reported as a wrong
    // facing.
    if (a[1] != "right" && a[1] != "left") return "'" + a[1] + "' is neither right nor left";
    float x = object->transform().localScale().x;
    // A scale of exactly 0 counts as left, the same split the camera's look-ahead uses.
    const char* found = x > 0 ? "right" : "left";
    if (a[1] == found) return std::nullopt;
    return fmt::format("expected '{}' facing {}, found it facing {} (scale x {})", a[0], a[1], found, x);
}

// Compares the parent's whole path, not just its name. An object at the root has no parent and
// matches the word none.
Result expectParent(ScriptContext& c, const Args& a) {
    GameObject* object = c.engine.scenes().find(a[0]);
    if (!object) return noObject(a[0]);
    Transform* parent = object->transform().parent();
    std::string found = parent ? parent->gameObject().path() : "none";
    if (found == a[1]) return std::nullopt;
    return fmt::format("expected '{}' under '{}', found it under '{}'", a[0], a[1], found);
}

// A question mark marks an argument that may be left out, which is why those functions test the
// size of their list. Other arguments are indexed without a test, so a pattern and its function
// have to change together.
void addExpectVerbs(ScriptRunner& r) {
    r.addVerb("expect facing", "path word", expectFacing);
    r.addVerb("expect parent", "path text", expectParent);
    r.addVerb("expect velocity", "path number number ?number", expectVelocity);
    r.addVerb("expect gravity", "number", expectGravity);
    r.addVerb("expect shared", "word text", expectShared);
    r.addVerb("expect playing", "path yesno", expectPlaying);
    r.addVerb("expect offset", "path path number number ?number", expectOffset);
}
}  // namespace

void addGameVerbs(ScriptRunner& runner) {
    addInputVerbs(runner);
    addExpectVerbs(runner);
}

}  // namespace zh::game
