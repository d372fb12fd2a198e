#include "app/application.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/game_session.h"
#include "platform/automation/input_recording.h"
#include "platform/automation/script_runner.h"

namespace zh::app {

namespace {
bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// A recording decides the seed and the first scene, so the session starts as the recorded one did.
std::optional<InputRecording> loadReplay(Options& options) {
    std::string error;
    auto recording = readRecording(options.replay, error);
    if (!recording) {
        std::fprintf(stderr, "zonehop: %s\n", error.c_str());
        return std::nullopt;
    }
    options.seed = recording->seed ? recording->seed : 1;
    if (!recording->scene.empty()) options.scene = recording->scene;
    return recording;
}

int runScript(GameSession& session, const Options& options) {
    std::string text;
    if (!readFile(options.script, text)) {
        std::fprintf(stderr, "%s: cannot read the script\n", options.script.c_str());
        return 2;
    }
    std::optional<ScriptError> error;
    auto lines = parseScript(text, error);
    ScriptRunner runner;
    addStandardVerbs(runner);
    addStoreVerbs(runner);
    addUiVerbs(runner);
    if (!error) error = runner.check(lines);
    if (error) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), error->line, error->message.c_str());
        return 2;
    }
    ScriptContext context{session.engine(), options.frameTime, std::cout};
    if (auto failure = runner.run(context, lines)) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), failure->line, failure->message.c_str());
        return 1;
    }
    std::printf("%s: %zu lines passed\n", options.script.c_str(), lines.size());
    return 0;
}
}  // namespace

int run(const Options& given) {
    Options options = given;
    std::optional<InputRecording> recording;
    if (!options.replay.empty() && !(recording = loadReplay(options))) return 2;
    GameSession session(options);
    if (!session.start()) return 1;
    if (options.headless) {
        if (recording) {
            InputReplay replay(std::move(*recording));
            replay.playAll(session.engine());
            std::printf("%s: %zu frames replayed\n", options.replay.c_str(), replay.recording().frames.size());
        }
        return options.script.empty() ? 0 : runScript(session, options);
    }
    std::fprintf(stderr, "zonehop: the window is not built into this version yet; use --headless\n");
    return 1;
}

}  // namespace zh::app
