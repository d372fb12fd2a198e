/*
 * Turns the command line into an Options value, or into an exit code when the run should end here.
 * CLI11 writes most flags straight into the caller's Options; the window size and the two negative
 * switches land in locals first and are translated after parsing. Checks that involve several
 * flags or a stricter format follow, each printing to stderr and returning 2. No value returned
 * means the game may start.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <regex>

namespace zh::app {

namespace {
// The largest window a current display shows (8K); larger sizes only exhaust the graphics memory.
constexpr int maxWindowWidth = 7680, maxWindowHeight = 4320;
constexpr int minWindowWidth = 160, minWindowHeight = 90;

// An empty text when `text` is a window size within the limits, else what is wrong with it.
std::string parseWindowSize(const std::string& text, Options& options) {
    // Five digits at most keep std::stoi within int; 1280x720 gives 1280 and 720, while 1280x or
    // -1x720 never gets past the match.
    static const std::regex pattern(R"((\d{1,5})x(\d{1,5}))");
    std::smatch m;
    if (!std::regex_match(text, m, pattern)) return fmt::format("expected WIDTHxHEIGHT such as 1280x720, got '{}'", text);
    int width = std::stoi(m[1]), height = std::stoi(m[2]);
    if (width < minWindowWidth || height < minWindowHeight)
        return fmt::format("at least {}x{}, got '{}'", minWindowWidth, minWindowHeight, text);
    if (width > maxWindowWidth || height > maxWindowHeight)
        return fmt::format("at most {}x{}, got '{}'", maxWindowWidth, maxWindowHeight, text);
    // Reached only when both sides fit, so a refused size such as 100x720 leaves the earlier width
    // and height alone.
    options.windowWidth = width;
    options.windowHeight = height;
    return {};
}

// A frame time is finite and within the range: NaN passes every comparison, so it is named here.
CLI::Validator frameTimeRange(double min, double max) {
    // CLI11 takes an empty text from the validator as acceptance and any other text as the error
    // to show.
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            double value = 0;
            if (!CLI::detail::lexical_cast(text, value) || !std::isfinite(value) || value < min || value > max)
                return fmt::format("expected seconds from {} to {}, got '{}'", min, max, text);
            return {};
        },
        fmt::format("SECONDS in [{} - {}]", min, max));
}
}  // namespace

bool isServicesUrl(const std::string& text) {
    // The whole text has to match, so one trailing slash is fine but a path or query after it is
    // refused.
    static const std::regex pattern(R"(https?://(\[[0-9A-Fa-f:]+\]|[A-Za-z0-9.-]+)(:\d{1,5})?/?)");
    return std::regex_match(text, pattern);
}

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App cli{"Zonehop: a 2D platformer of gravity zones"};
    std::string window;
    bool version = false, noSound = false, keepPlaying = false;
    cli.add_flag("--headless", options.headless, "Run without a window (needs --script or --replay)");
    cli.add_option("--data-dir", options.dataDir, "Folder for the save file, leaderboard and analytics");
    cli.add_option("--content", options.contentDir, "Folder with the scenes, art and sounds");
    cli.add_option("--scene", options.scene, "Scene to start in (default: the first of the build order)");
    cli.add_option("--script", options.script, "Script to follow (with a window too, for screenshots)");
    cli.add_option("--frame-time", options.frameTime, "Headless seconds per frame")->check(frameTimeRange(0.0001, 1.0));
    cli.add_option("--record", options.record, "Record the window session's input into FILE");
    cli.add_option("--replay", options.replay, "Play back a recorded input FILE: in the window, as it was played, then on live (with --script: the script runs on the end state)");
    cli.add_option("--seed", options.seed, "Random seed (default: fixed headless, random in a window)");
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
    cli.add_option("--window", window, "Window size WxH in pixels (default 1280x720)");
    cli.add_flag("--no-sound", noSound, "Run silent");
    cli.add_flag("--no-pause-on-focus-loss", keepPlaying, "Keep playing when the window loses focus");
    cli.add_option("--services", options.servicesUrl,
                   "Online leaderboards and analytics at zonehop-server URL (http://host:port)");
    cli.add_flag("--verbose", options.verbose, "Print every log line");
    cli.add_flag("--version", version, "Print the version and exit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // A request for --help also arrives as this exception; exit then prints the help and gives
        // 0, or prints the error and gives its nonzero code.
        return cli.exit(e);
    }
    // Answered before the checks below, so --version together with a bare --headless still prints
    // the version.
    if (version) {
        std::printf("zonehop %s\n", ZH_VERSION);
        return 0;
    }
    if (!window.empty()) {
        options.windowGiven = true;
        if (std::string problem = parseWindowSize(window, options); !problem.empty()) {
            std::fprintf(stderr, "--window: %s\n", problem.c_str());
            return 2;
        }
    }
    // Without a window there is no player to drive or end the run, so a file has to; either one is
    // enough.
    if (options.headless && options.script.empty() && options.replay.empty()) {
        std::fprintf(stderr, "--headless needs --script FILE or --replay FILE\n");
        return 2;
    }
    if (!options.servicesUrl.empty() && !isServicesUrl(options.servicesUrl)) {
        std::fprintf(stderr, "--services: expected http://host:port or https://host:port, got '%s'\n",
                     options.servicesUrl.c_str());
        return 2;
    }
    // The flags are negative and the fields positive: with neither flag given, both fields become
    // true.
    options.sound = !noSound;
    options.pauseOnFocusLoss = !keepPlaying;
    return std::nullopt;
}

}  // namespace zh::app
