// The user interface's per-frame work on a menu-sized tree: the layout alone, and a whole UI step
// with a finger dragging the joystick while labels are rewritten with the text they already hold.
// Counters: allocations per iteration, which must be 0 once the tree stands.
#include <benchmark/benchmark.h>

#include <string>

#include "allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui.h"

namespace zh {
namespace {

// A canvas with `panels` panels of ten priced items (image, caption, button) each, and a joystick.
struct Menu {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "bench"};
    GameObject& canvas = scene.create("Canvas");
    Joystick* joystick = nullptr;
    std::vector<Text*> labels;

    GameObject& place(const char* name, GameObject& parent, Vec2 at, Vec2 size) {
        GameObject& object = scene.create(name, &parent);
        auto& rect = object.add<RectTransform>();
        rect.anchoredPosition = at;
        rect.sizeDelta = size;
        return object;
    }

    explicit Menu(int panels) {
        canvas.add<Canvas>();
        for (int p = 0; p < panels; ++p) {
            GameObject& panel = place("Panel", canvas, {0, 0}, {1600, 900});
            panel.add<Image>();
            if (p > 0) panel.setActive(false);
            for (int i = 0; i < 10; ++i) {
                GameObject& item = place("Item", panel, {-700 + i * 150.0f, 0}, {140, 300});
                item.add<Image>().sprite = "flag";
                GameObject& price = place("Price", item, {0, -100}, {140, 40});
                labels.push_back(&price.add<Text>());
                labels.back()->setText(std::to_string(500 * (i + 1)));
                place("Buy", item, {0, -140}, {140, 40}).add<Button>();
            }
        }
        GameObject& stick = place("Joystick", canvas, {-700, -300}, {300, 300});
        joystick = &stick.add<Joystick>();
        joystick->handle = place("Handle", stick, {0, 0}, {100, 100}).ref();
        engine.ui().layout();
    }
};

void BM_UiLayout(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    menu.engine.ui().layout();
    long before = bench::allocations.load();
    for (auto _ : state) menu.engine.ui().layout();
    state.counters["widgets"] = static_cast<double>(menu.engine.ui().widgets().size());
    state.counters["allocs/iter"] = double(bench::allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_UiLayout)->Arg(1)->Arg(10);

void BM_UiStepWithDrag(benchmark::State& state) {
    Menu menu(static_cast<int>(state.range(0)));
    Input& input = menu.engine.input();
    input.touchDown(1, {260, 240});
    menu.engine.ui().process(input);
    input.endFrame();
    std::string price = "500";
    long before = bench::allocations.load();
    float x = 260;
    for (auto _ : state) {
        x = x > 400 ? 200 : x + 3;
        input.touchMove(1, {x, 240});
        menu.engine.ui().process(input);
        for (int i = 0; i < 10; ++i) menu.labels[static_cast<std::size_t>(i)]->setText(price);
        input.endFrame();
    }
    benchmark::DoNotOptimize(menu.joystick->offset());
    state.counters["allocs/iter"] = double(bench::allocations.load() - before) / double(state.iterations());
}
BENCHMARK(BM_UiStepWithDrag)->Arg(1)->Arg(10);

}  // namespace
}  // namespace zh

BENCHMARK_MAIN();
