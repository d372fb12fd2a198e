// Level 1 of the game's own content played headlessly, as the end-to-end scripts run it: frames
// per second of real time with the heap allocations per frame once settled, against Box2D alone
// stepping the same level's bodies at the same rate (the floor scripts/bench divides by).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "allocation_counter.h"
#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui.h"

namespace {

struct Level1 {
    Level1() : content(std::filesystem::path(ZH_SOURCE_DIR) / "content", registry) {
        zh::registerPlatformTypes(registry);
        zh::game::registerGameTypes(registry);
        std::string error;
        if (!content.open(error)) throw std::runtime_error(error);
        content.attach(engine.scenes());
        if (!engine.scenes().loadNow("Level 1")) throw std::runtime_error(engine.scenes().lastError());
        engine.frame(1.0f / 60);
        // A first start shows the tutorial over the paused level; the player skips it.
        if (zh::GameObject* skip = engine.scenes().find("Canvas/Tutorial/Page 1/Skip"))
            engine.ui().click(*skip->get<zh::Button>());
        engine.frame(1.0f / 60);
        jump = engine.scenes().find("Canvas/JumpButton")->get<zh::Button>();
        if (!engine.scenes().find("Canvas/Joystick")->get<zh::Joystick>()->hold(1))
            throw std::runtime_error("the joystick cannot be held");
    }

    // One frame of play: the character runs right and jumps now and then, through the gravity
    // zones, onto the ferries and into the pits, while the clock, movers and camera run.
    void frame(long index) {
        if (index % 45 == 0) engine.ui().click(*jump);
        engine.frame(1.0f / 60);
    }

    zh::Registry registry;
    zh::ContentLibrary content;
    zh::Engine engine{{.sound = false, .seed = 1}};
    zh::Button* jump = nullptr;
};

void BM_Level1Frame(benchmark::State& state) {
    zh::game::shared = {};
    Level1 level;
    long frames = 0;
    for (; frames < 600; ++frames) level.frame(frames);  // settle: every behaviour has started
    long allocationsBefore = zh::bench::allocations.load();
    long measured = 0;
    for (auto _ : state) level.frame(frames + measured++);
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
    state.counters["allocations_per_frame"] =
        static_cast<double>(zh::bench::allocations.load() - allocationsBefore) / static_cast<double>(measured);
}
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);

// The same bodies in the same world, stepped by Box2D alone: the fixed steps a 60 Hz frame takes.
void BM_Level1Box2dAlone(benchmark::State& state) {
    zh::game::shared = {};
    Level1 level;
    for (long frames = 0; frames < 600; ++frames) level.frame(frames);
    double due = 0;
    long measured = 0;
    for (auto _ : state) {
        for (due += 1.0 / 60; due >= zh::Time::fixedDeltaTime; due -= zh::Time::fixedDeltaTime)
            level.engine.physics().stepWorldOnly(zh::Time::fixedDeltaTime);
        ++measured;
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Level1Box2dAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
