#pragma once
// Runs a test script against the real frame loop. Verbs live in a table: each has a signature that
// is checked for every line before anything runs, and an action that returns a failure message.
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation/script.h"

namespace zh {

class Engine;

struct ScriptContext {
    Engine& engine;
    float frameTime;    // seconds of real time per frame
    std::ostream& out;  // print and dump go here
    // One frame of `frameTime`; a window runner also draws and presents it. Default: engine.frame.
    std::function<void(float)> step{};
    void runFrames(int count);  // stops early when the game asks to quit
};

class ScriptRunner {
public:
    // nullopt: the line passed; otherwise what was expected and what was found.
    using Action = std::function<std::optional<std::string>(ScriptContext&, const std::vector<std::string>& args)>;

    // `signature` lists the argument kinds separated by spaces: number, int, count (int >= 0),
    // word, text, path, yesno; a leading '?' marks an optional trailing argument.
    // `name` may be two words ("expect text").
    void addVerb(std::string name, std::string signature, Action action);

    // Checks every line's verb and arguments; the first bad line is reported.
    std::optional<ScriptError> check(const std::vector<ScriptLine>& lines) const;
    // Runs the lines; the first failed expectation is reported and ends the run.
    std::optional<ScriptError> run(ScriptContext& context, const std::vector<ScriptLine>& lines) const;

private:
    struct Verb {
        std::vector<std::string> kinds;
        Action action;
    };
    // The verb of a line and the arguments after its name.
    const Verb* match(const ScriptLine& line, std::vector<std::string>& args, std::string& name) const;
    std::map<std::string, Verb, std::less<>> verbs_;
};

// Number arguments as the script gives them ("1.5", "-2").
float argNumber(const std::string& text);
int argInt(const std::string& text);

// For verb actions: the failure of a line that names a missing object, and the comparison of
// numbers within a script's tolerance.
std::string noObject(const std::string& path);              // "no object at 'PATH'"
bool near(float found, float expected, float tolerance);     // |found - expected| <= tolerance

// The verbs every build has: frames, key, teleport, timescale, expect scene/timescale/log/
// position/active, print; with the store, expect key, dump keys and refuse saves; with the UI, click and
// expect text.
void addStandardVerbs(ScriptRunner& runner);
void addStoreVerbs(ScriptRunner& runner);
void addUiVerbs(ScriptRunner& runner);
// With the services: expect analytics EVENT [NAME VALUE] (a line of the analytics file) and
// expect leaderboard BOARD SCORE (the board's best score).
void addServiceVerbs(ScriptRunner& runner);
// With the local advert service: advert next finished|skipped|failed (how the next advert asked
// for ends), advert length SECONDS, advert close (as the player's tap on its close control),
// expect advert PLACEMENT|none (what is on screen) and expect advert-calls "CALL" COUNT.
void addAdvertVerbs(ScriptRunner& runner);
// The settings controls: drag SLIDER VALUE, choose DROPDOWN INDEX, tap TOGGLE (as a player would),
// expect screen quality|fullscreen|width|height N, expect mixer PARAMETER VALUE.
void addControlVerbs(ScriptRunner& runner);
// focus lost: the window lost focus (or the application went to the background) before the next frame.
void addLifecycleVerbs(ScriptRunner& runner);

}  // namespace zh
