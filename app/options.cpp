#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

namespace zh::app {

namespace {
bool parseWindowSize(const std::string& text, Options& options) {
    static const std::regex pattern(R"((\d{2,5})x(\d{2,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return false;
    options.windowWidth = std::stoi(m[1]);
    options.windowHeight = std::stoi(m[2]);
    return options.windowWidth >= 160 && options.windowHeight >= 90;
}
}  // namespace

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Zonehop: a 2D platformer of gravity zones"};
    std::string window;
    bool version = false, noSound = false, keepPlaying = false;
    cli.add_flag("--headless", options.headless, "Run without a window (needs --script or --replay)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the save file, leaderboard and analytics");
    cli.add_option("--content", options.contentDir, "Folder with the scenes, art and sounds");
    cli.add_option("--scene", options.scene, "Scene to start in (default: the first of the build order)");
    cli.add_option("--script", options.script, "Script to follow (with a window too, for screenshots)");
    cli.add_option("--frame-time", options.frameTime, "Headless seconds per frame")->check(CLI::Range(0.0001, 1.0));
    cli.add_option("--record", options.record, "Record the window session's input into FILE");
    cli.add_option("--replay", options.replay, "Play back a recorded input FILE");
    cli.add_option("--seed", options.seed, "Random seed (default: fixed headless, random in a window)");
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cli.add_option("--window", window, "Window size WxH in pixels (default 1280x720)");
    cli.add_flag("--no-sound", noSound, "Run silent");
    cli.add_flag("--no-pause-on-focus-loss", keepPlaying, "Keep playing when the window loses focus");
    cli.add_flag("--verbose", options.verbose, "Print every log line");
    cli.add_flag("--version", version, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (version) {
        std::printf("zonehop %s\n", ZH_VERSION);
        return 0;
    }
    if (!window.empty() && !parseWindowSize(window, options)) {
        std::fprintf(stderr, "--window: expected WIDTHxHEIGHT such as 1280x720, got '%s'\n", window.c_str());
        return 2;
    }
    if (options.headless && options.script.empty() && options.replay.empty()) {
        std::fprintf(stderr, "--headless needs --script FILE or --replay FILE\n");
        return 2;
    }
    options.sound = !noSound;
    options.pauseOnFocusLoss = !keepPlaying;
    return std::nullopt;
}

}  // namespace zh::app
