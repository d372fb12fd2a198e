// The game in its window as a player starts it: the session (store, services, content, engine
// with sound) and the window, on the main menu (`bench_game_window menu`, left alone) or on Level 1
// being played (`bench_game_window level`: running right and jumping now and then), each on a
// fresh data folder. Reports what the floor program reports (render_measure.h), so scripts/bench
// can put the two side by side. `bench_game_window returning` is a returning player's launch:
// the main menu on the data folder ZH_BENCH_DATA, kept for the next launch, reported at its
// first frame.
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <unistd.h>

#include "app/game_session.h"
#include "app/window_start.h"
#include "platform/render/window.h"
#include "platform/ui/ui.h"
#include "render_measure.h"

int main(int argc, char** argv) {
    using namespace zh;
    std::string_view mode = argc > 1 ? argv[1] : "menu";
    bool level = mode == "level", returning = mode == "returning";
    namespace fs = std::filesystem;
    const char* kept = std::getenv("ZH_BENCH_DATA");
    if (returning && !kept) {
        std::fprintf(stderr, "bench_game_window returning: set ZH_BENCH_DATA to the data folder\n");
        return 1;
    }
    fs::path data = returning ? fs::path(kept) : fs::temp_directory_path() / ("zonehop-bench-" + std::to_string(::getpid()));
    int status = 0;
    {
        app::Options options;
        options.dataDir = data.string();
        if (level) options.scene = "Level 1";
        app::GameSession session(options);
        app::WindowStart start = app::startWithWindow(session, {.artDirectory = (session.contentFolder() / "art").string()});
        if (!start.started) return 1;
        if (!start.window) {
            std::fprintf(stderr, "%s\n", start.windowError.c_str());
            return 1;
        }
        Engine& engine = session.engine();
        std::unique_ptr<Window> window = std::move(start.window);
        auto click = [&](const char* path) {
            GameObject* object = engine.scenes().find(path);
            Button* button = object ? object->get<Button>() : nullptr;
            return button && engine.ui().click(*button);
        };
        auto frame = [&](long index) {
            window->frame();
            if (!level) return;
            // A first start shows the tutorial over the paused level; the player skips it, then
            // runs right and jumps now and then.
            if (index == 0) click("Canvas/Tutorial/Page 1/Skip");
            if (GameObject* stick = engine.scenes().find("Canvas/Joystick"); stick && index == 1)
                stick->get<Joystick>()->hold(1);
            if (index % 45 == 0) click("Canvas/JumpButton");
        };
        frame(0);
        bench::Measure measure;
        if (returning) {
            std::printf("returning first_frame_ms=%.1f\n", measure.firstFrameMs);
            return 0;
        }
        for (long i = 1; i <= 60; ++i) frame(i);  // a second to settle: copies and labels made
        measure.restart();
        for (long i = 0; i < measure.frames; ++i) frame(61 + i);
        measure.report(level ? "level" : "menu");
    }
    if (!returning) fs::remove_all(data);
    return status;
}
