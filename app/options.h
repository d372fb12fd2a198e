#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace zh::app {

struct Options {
    bool headless = false;          // no window: run the frame loop for a script or a replay
    std::string dataDir;            // empty: the platform's preference folder for the game
    std::string contentDir;         // empty: the content folder installed beside the game
    std::string scene;              // empty: the first scene of the build order
    std::string script;             // headless script to follow
    std::string record;             // window mode: record the input into this file
    std::string replay;             // play a recorded input file back
    float frameTime = 1.0f / 60;    // headless seconds per frame
    bool fullscreen = false;
    int windowWidth = 1280;         // pixels
    int windowHeight = 720;         // pixels
    bool windowGiven = false;       // --window was given (a replay otherwise opens at its recorded size)
    bool sound = true;
    bool verbose = false;
    bool pauseOnFocusLoss = true;   // a level pauses when the window loses focus
    std::string servicesUrl;        // zonehop-server's address (http://host:port); empty: local services only
    std::uint32_t seed = 0;         // random seed; 0: fixed for headless runs, random in a window
};

// A services address the game can use: http or https, a host or [v6 address], an optional port.
bool isServicesUrl(const std::string& text);

// Parses argv; on --help, --version or an error, returns the exit code to end with (and has printed
// what to print).
std::optional<int> parseOptions(int argc, char** argv, Options& options);

}  // namespace zh::app
