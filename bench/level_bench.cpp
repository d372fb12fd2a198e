// Runs the test level headlessly, as the end-to-end scripts do, and reports simulated frames per
// second of real time, with the heap allocations per frame once the level has settled; then every
// level of the game, played by its planned run (content/replays/levelN.rec), so that the levels
// can be compared with each other: the slowest should stay within 1.5 times Level 1's frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/progress/level_select.h"
#include "game/state/shared_values.h"
#include "headless_level.h"
#include "platform/automation/input_recording.h"
#include "platform/core/log.h"
#include "platform/store/store.h"

namespace {

namespace fs = std::filesystem;

// The test level's content folder: its own build order and scene beside the game's layer names,
// removed again when the level goes.
struct TestLevelFolder {
    TestLevelFolder() {
        fs::path source(ZH_SOURCE_DIR);
        fs::create_directories(path / "scenes");
        auto copy = [](const fs::path& from, const fs::path& to) {
            fs::copy_file(from, to, fs::copy_options::overwrite_existing);
        };
        copy(source / "content" / "layers.json", path / "layers.json");
        copy(source / "tests" / "levels" / "build_order.json", path / "build_order.json");
        copy(source / "tests" / "levels" / "scenes" / "test_level.json", path / "scenes" / "test_level.json");
    }
    ~TestLevelFolder() { fs::remove_all(path); }

    fs::path path = fs::temp_directory_path() / ("zonehop-level-bench-" + std::to_string(::getpid()));
};

// The character runs right, jumps now and then, falls into the gap and respawns, while the
// clock, movers, camera and gravity zones run.
void BM_TestLevelFrame(benchmark::State& state) {
    zh::game::shared = {};
    TestLevelFolder folder;
    zh::bench::HeadlessLevel(folder.path, "Test Level").timeFrames(state);
    state.counters["deaths"] = zh::game::shared.PlayerController.Death;
}
BENCHMARK(BM_TestLevelFrame)->Unit(benchmark::kMicrosecond);

// A level of the game with the real content, started as its recording starts (Level 1's from
// the main menu, the others in their scene, as the level button starts them).
struct PlayedLevel {
    explicit PlayedLevel(const zh::InputRecording& recording)
        : content(fs::path(ZH_SOURCE_DIR) / "content"), replay(recording) {
        zh::game::shared = {};
        engine.setStore(store.get());
        engine.setContent(&content.library);
        content.library.attach(engine.scenes());
        zh::game::beginLevelRun(engine, recording.scene);
        if (!engine.scenes().loadNow(recording.scene)) throw std::runtime_error(engine.scenes().lastError());
    }
    // The level runs: its scene is up and neither the tutorial nor the finished panel holds time.
    bool playing(const std::string& scene) {
        const zh::Scene* active = engine.scenes().active();
        return active && active->name() == scene && engine.time().timeScale() == 1;
    }

    zh::bench::GameContent content;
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
