// The store's per-frame cost: every saved key written back unchanged and a save with nothing to do
// (what every frame pays), and a save of one changed key (what a purchase or a finish pays, with
// the file's sync). Heap allocations per iteration are counted to show the frame allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "game/state/key_catalogue.h"
#include "game/state/save_store.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"


using zh::bench::allocations;

namespace {

namespace fs = std::filesystem;
using zh::game::keyCatalogue;

// A store file in a folder of its own, holding every catalogue key.
struct BenchStore {
    fs::path folder = fs::temp_directory_path() / ("zh-store-bench-" + std::to_string(::getpid()));
    std::unique_ptr<zh::Store> store;
    BenchStore() {
        zh::log().setEcho(false);
        fs::remove_all(folder);
        zh::StoreReport report;
        store = zh::Store::open(folder, report);
        writeAll(*store, 1.0f);
        store->save();
    }
    ~BenchStore() {
        store.reset();
        fs::remove_all(folder);
    }
    static void writeAll(zh::Store& s, float value) {
        for (const auto& key : keyCatalogue()) {
            if (key.kind == zh::ValueKind::integer) s.setInt(key.name, static_cast<std::int32_t>(value));
            else s.setFloat(key.name, value);
        }
    }
};

void reportAllocations(benchmark::State& state, long before) {
    state.counters["allocs/iter"] = benchmark::Counter(
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations()));
}

void BM_FrameOfUnchangedWritesAndSave(benchmark::State& state) {
    BenchStore bench;
    long before = allocations.load();
    for (auto _ : state) {
        BenchStore::writeAll(*bench.store, 1.0f);
        benchmark::DoNotOptimize(bench.store->save());
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keyCatalogue().size()));
}
BENCHMARK(BM_FrameOfUnchangedWritesAndSave);

// The same frame through the game's SaveStore, which also checks each key against the catalogue.
void BM_FrameThroughSaveStore(benchmark::State& state) {
    BenchStore bench;
    zh::Engine engine{{.sound = false, .seed = 1}};
    engine.setStore(bench.store.get());
    zh::game::SaveStore save(engine);
    long before = allocations.load();
    for (auto _ : state) {
        for (const auto& key : keyCatalogue()) {
            if (key.kind == zh::ValueKind::integer) save.SetInt(key.name, 1);
            else save.SetFloat(key.name, 1.0f);
        }
        save.Save();
    }
    reportAllocations(state, before);
    state.SetItemsProcessed(state.iterations() * static_cast<long>(keyCatalogue().size()));
}
BENCHMARK(BM_FrameThroughSaveStore);

void BM_SaveWithOneChange(benchmark::State& state) {
    BenchStore bench;
    float coins = 0.0f;
    for (auto _ : state) {
        bench.store->setFloat("Coins", ++coins);
        if (!bench.store->save()) state.SkipWithError("save failed");
    }
    state.SetLabel(fs::temp_directory_path().string());
}
BENCHMARK(BM_SaveWithOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
