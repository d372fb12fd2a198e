// The real "Start Scene" with its three shops, the lock display and the gift running every frame,
// on a real save file: once nothing changes, a frame runs no SQL and allocates nothing, although
// every shop writes its keys and saves the store in every frame; a purchase costs one small save.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "allocation_counter.h"
#include "game/shop/look_shop.h"
#include "game/state/shared_values.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/store/store.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;

struct StartScene {
    StartScene()
        : data(fs::temp_directory_path() / ("zonehop-shop-bench-" + std::to_string(::getpid()))),
          content(fs::path(ZH_SOURCE_DIR) / "content", registry) {
        zh::log().setEcho(false);
        fs::create_directories(data);
        zh::registerPlatformTypes(registry);
        zh::game::registerGameTypes(registry);
        std::string error;
        if (!content.open(error)) throw std::runtime_error(error);
        zh::StoreReport report;
        store = zh::Store::open(data, report);
        if (!store) throw std::runtime_error(report.problem);
        store->setFloat("Coins", 100000);
        engine.setStore(store.get());
        content.attach(engine);
        if (!engine.scenes().loadNow("Start Scene")) throw std::runtime_error(engine.scenes().lastError());
        engine.ui().click(*engine.scenes().find("Canvas/Main Menu/Shop")->get<zh::Button>());
        for (int i = 0; i < 120; ++i) engine.frame(1.0f / 60);  // every behaviour has started and saved
    }
    ~StartScene() {
        engine.setStore(nullptr);
        store.reset();
        fs::remove_all(data);
    }

    fs::path data;
    zh::Registry registry;
    zh::ContentLibrary content;
    std::unique_ptr<zh::Store> store;
    zh::Engine engine{{.sound = false, .seed = 1}};
};

void BM_StartSceneFrameWithTheShops(benchmark::State& state) {
    zh::game::shared = {};
    StartScene scene;
    // One purchase first: the frame after it saves the changed keys, in one transaction.
    std::uint64_t beforePurchase = scene.store->statementsRun();
    scene.engine.scenes().find("Shops")->get<zh::game::LookShop>()->buy(1);
    scene.engine.frame(1.0f / 60);
    state.counters["sql_statements_for_a_purchase"] = static_cast<double>(scene.store->statementsRun() - beforePurchase);
    scene.engine.frame(1.0f / 60);
    long allocationsBefore = zh::bench::allocations.load();
    std::uint64_t statementsBefore = scene.store->statementsRun();
    long frames = 0;
    for (auto _ : state) {
        scene.engine.frame(1.0f / 60);
        ++frames;
    }
    state.SetItemsProcessed(frames);
    state.counters["allocations_per_frame"] =
        static_cast<double>(zh::bench::allocations.load() - allocationsBefore) / static_cast<double>(frames);
    state.counters["sql_statements_per_frame"] =
        static_cast<double>(scene.store->statementsRun() - statementsBefore) / static_cast<double>(frames);
}
BENCHMARK(BM_StartSceneFrameWithTheShops)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
