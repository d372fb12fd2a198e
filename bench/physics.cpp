// The physics step of a level-sized world and the probes a character runs every frame.
// Counters: allocations per iteration, which must be 0 once the world has settled.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/physics.h"


using zh::bench::allocations;

namespace zh {
namespace {

// About what a level holds: a few hundred static tiles on layer 8, coins as triggers, movers, and
// one character with a box and the probes' layers.
struct Level {
    // Declared before scene, which is built with a reference to it and must be destroyed first.
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "bench"};
    std::vector<GameObject*> movers;
    GameObject* hero = nullptr;

    // Lays tiles along x one unit apart, every seventh raised by 1, with a coin for each ten
    // tiles. With 300 tiles there are 30 coins, at x 0.5 to 290.5; the 20 movers, at x 0 to 285,
    // do not grow with the count.
    explicit Level(int tiles) {
        for (int i = 0; i < tiles; ++i) {
            GameObject& tile = scene.create("tile");
            tile.transform().setPosition({i * 1.0f, (i % 7 == 0) ? 1.0f : 0.0f, 0});
            tile.add<BoxCollider>();
            tile.setLayer(8);
        }
        for (int i = 0; i < tiles / 10; ++i) {
            GameObject& coin = scene.create("coin");
            coin.transform().setPosition({i * 10.0f + 0.5f, 2, 0});
            coin.add<CircleCollider>().setTrigger(true);
        }
        for (int i = 0; i < 20; ++i) {
            GameObject& mover = scene.create("mover");
            mover.transform().setPosition({i * 15.0f, 5, 0});
            mover.add<RigidBody>().setType(BodyType::kinematicBody);
            mover.add<BoxCollider>().setSize({3, 0.5f});
            movers.push_back(&mover);
        }
        hero = &scene.create("hero");
        hero->transform().setPosition({3, 3, 0});
        hero->add<RigidBody>().setFixedRotation(true);
        hero->add<BoxCollider>();
        // These steps run before a benchmark reads the allocation counter, so what the world
        // allocates while settling is not charged to the measured code.
        for (int i = 0; i < 100; ++i) engine.physics().step(Time::fixedDeltaTime);
    }
};

void stepLevel(benchmark::State& state) {
    Level level(static_cast<int>(state.range(0)));
    float t = 0;
    level.engine.physics().step(Time::fixedDeltaTime);
    long before = allocations.load();
    for (auto _ : state) {
        t += Time::fixedDeltaTime;
        for (GameObject* mover : level.movers) {
            Vec3 p = mover->transform().position();
            // The height is worked out from t, not from p.y, so rounding errors do not build up
            // over a long run.
            mover->transform().setPosition({p.x, 5 + pingPong(t, 3), 0});
        }
        // Replaces the horizontal speed and hands the vertical one back unchanged, so falling
        // stays with the physics.
        level.hero->get<RigidBody>()->setVelocity({4, level.hero->get<RigidBody>()->velocity().y});
        level.engine.physics().step(Time::fixedDeltaTime);
    }
    // kAvgIterations divides the total by the iterations, so even one late allocation in a long
    // run leaves the figure above 0.
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(stepLevel)->Arg(300)->Arg(1000);

// The character's five probes of one frame: a ground circle and four die boxes.
void characterProbes(benchmark::State& state) {
    Level level(300);
    PhysicsWorld& world = level.engine.physics();
    // Bit 8 matches the layer the tiles are put on. Level puts nothing on layer 9, so the die
    // probes time queries that find no match.
    LayerMask ground{1u << 8};
    LayerMask die{1u << 9};
    // One query ahead of the count keeps first-use allocations out of it.
    world.overlapCircle({3, 0.6f}, 0.2f, ground);
    long before = allocations.load();
    int hits = 0;
    for (auto _ : state) {
        hits += world.overlapCircle({3, 0.6f}, 0.2f, ground);
        // The four areas cover one 0.8 by 0.8 box: its two diagonals, then its bottom and top
        // edges as areas of zero height. Corners are passed in differing orders, so the query must
        // accept either one first.
        hits += world.overlapArea({2.6f, 0.6f}, {3.4f, 1.4f}, die);
        hits += world.overlapArea({2.6f, 1.4f}, {3.4f, 0.6f}, die);
        hits += world.overlapArea({2.6f, 0.6f}, {3.4f, 0.6f}, die);
        hits += world.overlapArea({3.4f, 1.4f}, {2.6f, 1.4f}, die);
    }
    // Uses the sum, so the optimizer cannot discard the probes' results.
    benchmark::DoNotOptimize(hits);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(characterProbes);

void overlapAllReused(benchmark::State& state) {
    Level level(300);
    std::vector<GameObject*> hits;
    // Room for 64 is ample: the area spans x 0 to 20, which holds the centres of 21 tiles and two
    // coins. The same vector serves each query, so its storage is kept between them.
    hits.reserve(64);
    level.engine.physics().overlapAreaAll({0, -1}, {20, 3}, LayerMask{~0u}, hits);
    long before = allocations.load();
    for (auto _ : state) benchmark::DoNotOptimize(level.engine.physics().overlapAreaAll({0, -1}, {20, 3}, LayerMask{~0u}, hits));
    state.counters["hits"] = static_cast<double>(hits.size());
    state.counters["allocs/query"] =
        benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(overlapAllReused);

}  // namespace
}  // namespace zh

BENCHMARK_MAIN();
