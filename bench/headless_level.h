#pragma once
// A level of a content folder played headlessly, as the end-to-end scripts run it, for the
// programs that time a level's frame: the game's types registered, the content opened, the level
// loaded (its first-start tutorial skipped as a player would), the joystick held right and a
// jump every 45 frames, while the clock, movers and camera run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "allocation_counter.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/core/time.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/physics/physics_world.h"
#include "platform/ui/ui.h"

namespace zh::bench {

// The game's types and a content folder, opened.
struct GameContent {
    explicit GameContent(const std::filesystem::path& folder) : library(folder, registry) {
        registerPlatformTypes(registry);
        game::registerGameTypes(registry);
        std::string error;
        if (!library.open(error)) throw std::runtime_error(error);
    }

    Registry registry;
    ContentLibrary library;
};

struct HeadlessLevel {
    HeadlessLevel(const std::filesystem::path& folder, const std::string& scene) : content(folder) {
        content.library.attach(engine.scenes());
        if (!engine.scenes().loadNow(scene)) throw std::runtime_error(engine.scenes().lastError());
        engine.frame(1.0f / 60);
        // A first start shows the tutorial over the paused level; the player skips it.
        if (GameObject* skip = engine.scenes().find("Canvas/Tutorial/Page 1/Skip")) engine.ui().click(*skip->get<Button>());
        engine.frame(1.0f / 60);
        jump = engine.scenes().find("Canvas/JumpButton")->get<Button>();
        if (!engine.scenes().find("Canvas/Joystick")->get<Joystick>()->hold(1))
            throw std::runtime_error("the joystick cannot be held");
    }

    // One frame of play: the character runs right and jumps now and then, through the level's
    // zones, onto its movers and into its pits.
    void frame(long index) {
        if (index % 45 == 0) engine.ui().click(*jump);
        engine.frame(1.0f / 60);
    }

    // Plays the frames in which every behaviour starts, so that what is timed is the level running.
    void settle() {
        while (played_ < 600) frame(played_++);
    }

    // Times one frame of play per iteration: frames per second and heap allocations per frame.
    void timeFrames(benchmark::State& state) {
        settle();
        long allocationsBefore = allocations.load();
        long measured = 0;
        for (auto _ : state) frame(played_ + measured++);
        played_ += measured;
        state.SetItemsProcessed(measured);
        state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
        state.counters["allocations_per_frame"] =
            static_cast<double>(allocations.load() - allocationsBefore) / static_cast<double>(measured);
    }

    // Times Box2D alone stepping the same bodies as a 60 Hz frame of the game does.
    void timeBox2dAlone(benchmark::State& state) {
        settle();
        double due = 0;
        long measured = 0;
        for (auto _ : state) {
            for (due += 1.0 / 60; due >= Time::fixedDeltaTime; due -= Time::fixedDeltaTime)
                engine.physics().stepWorldOnly(Time::fixedDeltaTime);
            ++measured;
        }
        state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(measured), benchmark::Counter::kIsRate);
    }

    GameContent content;
    Engine engine{{.sound = false, .seed = 1}};
    Button* jump = nullptr;

private:
    long played_ = 0;
};

}  // namespace zh::bench
