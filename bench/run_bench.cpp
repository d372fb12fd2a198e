// The per-frame work of the run's bookkeeping: the statistics keeper with every label of the
// statistics pages (78 key writes and 67 labels a frame) beside the level locks, and a finish line
// with its finished panel. Reports the time and the heap allocations per frame once settled.
#include <benchmark/benchmark.h>

#include "allocation_counter.h"
#include "game/level/finish_controller.h"
#include "game/progress/level_select.h"
#include "game/progress/stats_keeper.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"
#include "platform/ui/text.h"

namespace {

// Gives every object field its own object with a text label, as a scene file binds them.
class BindLabels final : public zh::Fields {
public:
    explicit BindLabels(zh::Scene& scene) : scene_(scene) {}

protected:
    zh::Fields& visit(std::string_view name, zh::FieldTarget target, zh::Range) override {
        if (auto* slot = std::get_if<zh::ObjectSlot>(&target)) {
            zh::GameObject& o = scene_.create(std::string(name));
            o.add<zh::Text>();
            slot->assign(&o);
        }
        return *this;
    }

private:
    zh::Scene& scene_;
};

struct World {
    std::unique_ptr<zh::Store> store = zh::Store::inMemory();
    zh::Engine engine{{.sound = false, .seed = 1}};
    World() {
        zh::game::shared = {};
        engine.setStore(store.get());
        engine.scenes().setBuildOrder({"Scene"});
        engine.scenes().setBuilders([](const std::string&) { return [](zh::Scene&, std::string&) { return true; }; });
        engine.scenes().loadNow("Scene");
    }
    template <class B, class... Row>
    void add(Row... row) {
        zh::Scene& scene = *engine.scenes().active();
        zh::GameObject& o = scene.create("Behaviour");
        BindLabels labels(scene);
        o.add<B>(row...).describe(labels);
        scene.wake(o);
    }
    // Runs `state`'s iterations as frames after a settling second; counts allocations per frame.
    void measure(benchmark::State& state) {
        for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
        long before = zh::bench::allocations.load(), frames = 0;
        for (auto _ : state) engine.frame(1.0f / 60), ++frames;
        state.counters["allocations_per_frame"] =
            static_cast<double>(zh::bench::allocations.load() - before) / static_cast<double>(frames);
    }
};

void BM_StartSceneRecordsFrame(benchmark::State& state) {
    World world;
    world.add<zh::game::StatsKeeper>(&zh::game::keeperRows[0]);
    world.add<zh::game::LevelUnlocker2>();
    world.measure(state);
}
BENCHMARK(BM_StartSceneRecordsFrame)->Unit(benchmark::kMicrosecond);

void BM_FinishedPanelFrame(benchmark::State& state) {
    World world;
    world.add<zh::game::FinishController>(&zh::game::finishRows[0]);
    zh::game::shared.FinishControllerLevel(1).TotalCoins = 76;
    world.measure(state);
}
BENCHMARK(BM_FinishedPanelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
