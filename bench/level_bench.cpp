// Runs the test level headlessly, as the end-to-end scripts do, and reports simulated frames per
// second of real time, with the heap allocations per frame once the level has settled.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "allocation_counter.h"
#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;

// The test level's content folder: its own build order and scene beside the game's layer names.
fs::path assembleContent() {
    fs::path source(ZH_SOURCE_DIR);
    fs::path folder = fs::temp_directory_path() / ("zonehop-level-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder / "scenes");
    auto copy = [](const fs::path& from, const fs::path& to) {
        fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    };
    copy(source / "content" / "layers.json", folder / "layers.json");
    copy(source / "tests" / "levels" / "build_order.json", folder / "build_order.json");
    copy(source / "tests" / "levels" / "scenes" / "test_level.json", folder / "scenes" / "test_level.json");
    return folder;
}

struct Level {
    Level() : folder(assembleContent()), content(folder, registry) {
        zh::registerPlatformTypes(registry);
        zh::game::registerGameTypes(registry);
        std::string error;
        if (!content.open(error)) throw std::runtime_error(error);
        content.attach(engine.scenes());
        if (!engine.scenes().loadNow("Test Level")) throw std::runtime_error(engine.scenes().lastError());
        jump = engine.scenes().find("Canvas/JumpButton")->get<zh::Button>();
        engine.scenes().find("Canvas/Joystick")->get<zh::Joystick>()->hold(1);
    }
    ~Level() { fs::remove_all(folder); }

    // One frame of play: the character runs right, jumps now and then, falls into the gap and
    // respawns, while the clock, movers, camera and gravity zones run.
    void frame(long index) {
        if (index % 45 == 0) engine.ui().click(*jump);
        engine.frame(1.0f / 60);
    }

    fs::path folder;
    zh::Registry registry;
    zh::ContentLibrary content;
    zh::Engine engine{{.sound = false, .seed = 1}};
    zh::Button* jump = nullptr;
};

void BM_TestLevelFrame(benchmark::State& state) {
    zh::game::shared = {};
    Level level;
    long frames = 0;
    for (; frames < 600; ++frames) level.frame(frames);  // settle: every behaviour has started
    long allocationsBefore = zh::bench::allocations.load();
    long measured = 0;
    for (auto _ : state) level.frame(frames + measured++);
    state.SetItemsProcessed(measured);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(zh::bench::allocations.load() - allocationsBefore) / static_cast<double>(measured);
    state.counters["deaths"] = zh::game::shared.PlayerController.Death;
}
BENCHMARK(BM_TestLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
