// Level 1 of the game's own content played headlessly, as the end-to-end scripts run it: frames
// per second of real time with the heap allocations per frame once settled, against Box2D alone
// stepping the same level's bodies at the same rate (the floor scripts/bench divides by). Then
// the same with extra copies of the level's objects in the world, for the cost of one more copy:
// scripts/bench takes (frame with 8 copies - frame without) / 8, for the game and for Box2D alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "headless_level.h"
#include "game/state/shared_values.h"

namespace {

namespace fs = std::filesystem;

// What a level has once, whatever its size (the finish line with its panel among them): not part
// of what a copy of the level's objects adds.
constexpr std::array<std::string_view, 12> machinery = {
    "Main Camera", "Clock", "Sounds", "Menus", "Analytics", "Leaderboard", "Level Events", "Canvas", "Player",
    "Fall", "Gravity", "Finish"};

// Builds Level 1 again on the side `copies` times and moves every root but the machinery into the
// level, copy k shifted by k * 1000 on both axes, so that no copy touches another or the
// character, and movers that hold one axis to their path keep the other one away. References
// from a copy to the machinery of its side build (its canvas labels, its character) are gone
// with it, so a copy costs what its own objects cost.
void addCopies(zh::bench::HeadlessLevel& level, int copies) {
    zh::Scene& into = *level.engine.scenes().active();
    for (int k = 1; k <= copies; ++k) {
        auto side = std::make_unique<zh::Scene>(level.engine, "Level 1");
        std::string error;
        if (!level.content.library.build("Level 1", *side, error)) throw std::runtime_error(error);
        for (zh::GameObject* root : side->roots()) {
            if (std::find(machinery.begin(), machinery.end(), root->name()) != machinery.end()) continue;
            zh::Vec3 at = root->transform().position();
            float shift = 1000.0f * static_cast<float>(k);
            root->transform().setPosition({at.x + shift, at.y + shift, at.z});
            side->moveTo(*root, into);
            into.wake(*root);
        }
    }
}

struct Level1 : zh::bench::HeadlessLevel {
    explicit Level1(int copies = 0) : HeadlessLevel(fs::path(ZH_SOURCE_DIR) / "content", "Level 1") {
        addCopies(*this, copies);
    }
};

void BM_Level1Frame(benchmark::State& state) {
    zh::game::shared = {};
    Level1(static_cast<int>(state.range(0))).timeFrames(state);
}
BENCHMARK(BM_Level1Frame)->Arg(0)->Arg(8)->ArgName("copies")->Unit(benchmark::kMicrosecond);

// The same bodies in the same world, stepped by Box2D alone: the fixed steps a 60 Hz frame takes.
void BM_Level1Box2dAlone(benchmark::State& state) {
    zh::game::shared = {};
    Level1(static_cast<int>(state.range(0))).timeBox2dAlone(state);
}
BENCHMARK(BM_Level1Box2dAlone)->Arg(0)->Arg(8)->ArgName("copies")->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
