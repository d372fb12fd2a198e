#include "app/application.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>

#include "app/game_session.h"
#include "app/quit_save.h"
#include "game/automation/game_verbs.h"
#include "platform/automation/input_recording.h"
#include "platform/automation/script_runner.h"
#include "platform/core/small_file.h"
#include "platform/render/level_picture.h"
#include "platform/render/window.h"
#include "app/picture_stats.h"
#include "app/window_start.h"

#include <fmt/format.h>

namespace zh::app {

namespace {
constexpr int exitUnsaved = 3;  // the session ended without its last save

// Read before anything else starts, so a bad script path costs no content load.
bool loadScript(const std::string& path, std::string& text) {
    std::string error;
    if (readSmallFile(path, maxScriptBytes, text, error)) return true;
    std::fprintf(stderr, "zonehop: the script %s\n", error.c_str());
    return false;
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
    // A window opens at the size the recording was made in, so its taps land where they did.
    if (!options.windowGiven && !recording->frames.empty())
        for (const InputEvent& e : recording->frames.front().events)
            if (e.type == InputEvent::Type::screenSize) {
                options.windowWidth = static_cast<int>(e.position.x);
                options.windowHeight = static_cast<int>(e.position.y);
            }
    return recording;
}

// The screenshot verb needs the window; a headless run reports it as the failure it is.
void addWindowVerbs(ScriptRunner& runner, Window* window) {
    runner.addVerb("screenshot", "text", [window](ScriptContext&, const std::vector<std::string>& a)
                                             -> std::optional<std::string> {
        if (!window) return "screenshots need a window (run without --headless)";
        if (!window->screenshot(a[0])) return "could not write " + a[0];
        return std::nullopt;
    });
    // The drawn frame is a picture, not a blank or single-coloured screen: in each named part of
    // the screen no one colour covers nearly all of it.
    runner.addVerb("expect drawn", "word", [window](ScriptContext&, const std::vector<std::string>& a)
                                               -> std::optional<std::string> {
        if (!window) return "pixels need a window (run without --headless)";
        int width = 0, height = 0;
        std::vector<std::uint8_t> pixels = window->readPixels(width, height);
        if (pixels.empty()) return "the frame could not be read";
        auto area = screenArea(a[0], width, height);
        if (!area) return "unknown screen part '" + a[0] + "' (whole, top, bottom, left, right)";
        PictureStats stats = pictureStats(pixels, width, *area);
        if (stats.colours >= 8 && stats.dominantShare <= 0.9) return std::nullopt;
        return fmt::format("expected a picture in the {} of the frame, found {} colours with one covering {:.0f}%",
                           a[0], stats.colours, stats.dominantShare * 100);
    });
}

// The whole level as one picture, zoomed out; drawn off-screen, so headless runs take it too.
void addPictureVerbs(ScriptRunner& runner, GameSession& session) {
    runner.addVerb("level picture", "text ?int", [&session](ScriptContext& context, const std::vector<std::string>& a)
                                                    -> std::optional<std::string> {
        int width = a.size() > 1 ? std::stoi(a[1]) : 2400;
        RendererOptions options{.artDirectory = (session.contentFolder() / "art").string()};
        std::string error;
        if (!writeLevelPicture(context.engine, options, a[0], width, error)) return error;
        return std::nullopt;
    });
}

int runScript(GameSession& session, const Options& options, const std::string& text, Window* window = nullptr) {
    std::optional<ScriptError> error;
    auto lines = parseScript(text, error);
    ScriptRunner runner;
    addStandardVerbs(runner);
    addStoreVerbs(runner);
    addUiVerbs(runner);
    addServiceVerbs(runner);
    addAdvertVerbs(runner);
    addControlVerbs(runner);
    addLifecycleVerbs(runner);
    game::addGameVerbs(runner);
    addWindowVerbs(runner, window);
    addPictureVerbs(runner, session);
    if (!error) error = runner.check(lines);
    if (error) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), error->line, error->message.c_str());
        return 2;
    }
    ScriptContext context{session.engine(), options.frameTime, std::cout, {}};
    if (window)
        context.step = [&session, window](float seconds) {
            window->pollEvents();
            session.engine().frame(seconds);
            window->draw();
            window->present();
        };
    if (auto failure = runner.run(context, lines)) {
        std::fprintf(stderr, "%s:%d: %s\n", options.script.c_str(), failure->line, failure->message.c_str());
        return 1;
    }
    std::printf("%s: %zu lines passed\n", options.script.c_str(), lines.size());
    return 0;
}
// Plays a recording in the window at its own pace; the player's input waits until it ends.
void replayInWindow(Engine& engine, Window& window, InputRecording recording, const std::string& name) {
    InputReplay replay(std::move(recording));
    window.takePlayerInput(false);
    while (!replay.done() && !engine.quitRequested()) {
        window.pollEvents();
        replay.step(engine);
        window.draw();
        window.present();
    }
    window.takePlayerInput(true);
    std::printf("%s: %zu frames replayed\n", name.c_str(), replay.recording().frames.size());
}

int runWindow(GameSession& session, const Options& options, const std::string& script,
              std::optional<InputRecording> recording) {
    WindowOptions windowOptions{.width = options.windowWidth, .height = options.windowHeight,
                                .fullScreen = options.fullscreen,
                                .artDirectory = (session.contentFolder() / "art").string()};
    WindowStart start = startWithWindow(session, windowOptions);
    if (!start.started) return 1;
    if (!start.window) {
        std::fprintf(stderr, "zonehop: no window could be opened (%s); --headless runs without one\n",
                     start.windowError.c_str());
        return 1;
    }
    Engine& engine = session.engine();
    std::unique_ptr<Window> window = std::move(start.window);
    // Anything but coming back to the foreground may be the last the game hears: save now.
    window->onLifecycle([&](Lifecycle event) {
        if (event == Lifecycle::foreground || event == Lifecycle::focusGained) return;
        session.save();
        // A replay keeps playing as recorded: only the player's own play pauses.
        if ((event == Lifecycle::focusLost || event == Lifecycle::background) && window->takesPlayerInput())
            engine.notifyFocusLost();
    });
    session.loadPlayerSettings();  // after the window opened, so its own start values give way
    if (recording) replayInWindow(engine, *window, std::move(*recording), options.replay);
    if (!options.script.empty()) return runScript(session, options, script, window.get());
    std::unique_ptr<InputRecorder> recorder;
    if (!options.record.empty()) {
        recorder = std::make_unique<InputRecorder>(options.record, engine.seed(), engine.scenes().active()->name());
        if (!recorder->ok()) {
            std::fprintf(stderr, "zonehop: cannot write %s\n", options.record.c_str());
            return 1;
        }
    }
    // The window's frame, spelled out so that a recording sees each frame's events and time.
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    SaveOnQuit lastSave(engine, [&session](std::string& why) { return session.save(&why); });
    do {
        while (!engine.quitRequested()) {
            Clock::time_point now = Clock::now();
            float seconds = std::chrono::duration<float>(now - last).count();
            last = now;
            window->pollEvents();
            if (recorder) recorder->frame(seconds, engine.input().events());
            engine.frame(seconds);
            window->draw();
            window->present();
        }
    } while (!lastSave.mayQuit());
    return lastSave.lostChanges() ? exitUnsaved : 0;
}

// A headless run ends with the save a window session makes on quit; a failure is an error.
int finishHeadless(GameSession& session, int result) {
    std::string why;
    if (session.save(&why)) return result;
    std::fprintf(stderr, "zonehop: your progress could not be saved: %s\n", why.c_str());
    return result ? result : exitUnsaved;
}
}  // namespace

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

int run(const Options& given) {
    Options options = given;
    std::string script;
    if (!options.script.empty() && !loadScript(options.script, script)) return 2;
    std::optional<InputRecording> recording;
    if (!options.replay.empty() && !(recording = loadReplay(options))) return 2;
    GameSession session(options);
    if (options.headless) {
        if (!session.start()) return 1;
        session.loadPlayerSettings();
        if (recording) {
            InputReplay replay(std::move(*recording));
            replay.playAll(session.engine());
            std::printf("%s: %zu frames replayed\n", options.replay.c_str(), replay.recording().frames.size());
        }
        return finishHeadless(session, options.script.empty() ? 0 : runScript(session, options, script));
    }
    return runWindow(session, options, script, std::move(recording));
}

}  // namespace zh::app
