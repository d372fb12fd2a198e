// Runs the test level headlessly, as the end-to-end scripts do, and reports simulated frames per
// second of real time, with the heap allocations per frame once the level has settled; then every
// level of the game, played by its planned run (content/replays/levelN.rec), so that the levels
// can be compared with each other: the slowest should stay within 1.5 times Level 1's frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "allocation_counter.h"
#include "game/progress/level_select.h"
#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/automation/input_recording.h"
#include "platform/core/log.h"
#include "platform/engine/platform_types.h"
#include "platform/store/store.h"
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

// A level of the game with the real content, started as its recording starts (Level 1's from
// the main menu, the others in their scene, as the level button starts them).
struct PlayedLevel {
    explicit PlayedLevel(const zh::InputRecording& recording)
        : content(fs::path(ZH_SOURCE_DIR) / "content", registry), replay(recording) {
        zh::game::shared = {};
        zh::registerPlatformTypes(registry);
        zh::game::registerGameTypes(registry);
        std::string error;
        if (!content.open(error)) throw std::runtime_error(error);
        engine.setStore(store.get());
        engine.setContent(&content);
        content.attach(engine.scenes());
        zh::game::beginLevelRun(engine, recording.scene);
        if (!engine.scenes().loadNow(recording.scene)) throw std::runtime_error(engine.scenes().lastError());
    }
    // The level runs: its scene is up and neither the tutorial nor the finished panel holds time.
    bool playing(const std::string& scene) {
        const zh::Scene* active = engine.scenes().active();
        return active && active->name() == scene && engine.time().timeScale() == 1;
    }

    zh::Registry registry;
    zh::ContentLibrary content;
    std::unique_ptr<zh::Store> store = zh::Store::inMemory();
    zh::Engine engine{{.sound = false, .seed = 1}};
    zh::InputReplay replay;
};

// One measured iteration is one frame of the level in play; the menu and tutorial frames of a
// recording and the restart after its last frame are left out of the time.
void BM_LevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string scene = "Level " + std::to_string(level);
    fs::path file = fs::path(ZH_SOURCE_DIR) / "content" / "replays" / ("level" + std::to_string(level) + ".rec");
    std::string error;
    std::optional<zh::InputRecording> recording = zh::readRecording(file, error);
    if (!recording) {
        state.SkipWithError(("no recording for " + scene + ": " + error).c_str());
        return;
    }
    // Without the main menu's leaderboard object every finish warns that its score stays unsent;
    // the figures need no such lines between them.
    zh::log().setEcho(false);
    auto played = std::make_unique<PlayedLevel>(*recording);
    long measured = 0;
    for (auto _ : state) {
        while (played->replay.done() || !played->playing(scene)) {
            state.PauseTiming();
            if (played->replay.done()) played = std::make_unique<PlayedLevel>(*recording);
            else played->replay.step(played->engine);
            state.ResumeTiming();
        }
        played->replay.step(played->engine);
        ++measured;
    }
    zh::log().setEcho(true);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->DenseRange(1, 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
