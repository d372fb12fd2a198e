#pragma once
// Tiny component types that declare one field of every kind, for the loader's tests and fuzz target.
#include <string>
#include <vector>

#include "platform/content/registry.h"

namespace zh::testing {

struct Counter : Behaviour {
    static constexpr const char* componentTypeName = "Counter";
    int calls = 0;
    int lastNumber = 0;
    std::string lastText;
    void Hit() { ++calls; }
    void Choose(int n) { lastNumber = n; }
    void Say(const std::string& text) { lastText = text; }
    void describe(Fields& f) override {
        f.handler("Hit", &Counter::Hit).handler("Choose", &Counter::Choose).handler("Say", &Counter::Say);
    }
};

struct Entry {
    std::string name;
    float volume = 1;
    void describe(Fields& f) { f.field("name", name).field("volume", volume, {0, 1}); }
};

struct Probe : Behaviour {
    float speed = 10;
    int count = 3;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Vec3 point{0, 0, 5};
    Color tint;
    LayerMask mask;
    Ref<GameObject> target;
    Ref<Counter> counter;
    std::vector<Entry> entries;
    Event<> onClick;
    Event<int> onChoose;
    bool woke = false;
    static inline int wokenAnywhere = 0;  // so a test can tell that a refused scene woke nothing
    static inline int madeAnywhere = 0;   // so a test can count what building a scene made

    Probe() { ++madeAnywhere; }

    void awake() override {
        woke = true;
        ++wokenAnywhere;
    }
    void describe(Fields& f) override {
        f.field("speed", speed, {0, 100}).field("count", count, {0, 10}).field("flag", flag).field("label", label);
        f.field("offset", offset).field("point", point).field("tint", tint).field("mask", mask);
        f.field("target", target).field("counter", counter).field("entries", entries);
        f.field("onClick", onClick).field("onChoose", onChoose);
    }
};

// Two members of one family, told apart by the row each is made with.
struct Gauge : Behaviour {
    explicit Gauge(int row) : row(row) {}
    int row;
    float level = 0;
    int presses = 0;
    void Press() { ++presses; }
    void describe(Fields& f) override { f.field("level", level, {0, 1}).handler("Press", &Gauge::Press); }
};

inline void registerTestTypes(Registry& registry) {
    registry.add<Counter>("Counter");
    registry.add<Probe>("Probe");
    registry.add<Gauge>("GaugeA", 1);
    registry.add<Gauge>("GaugeB", 2);
    registry.addFamily("Gauges", {"GaugeA", "GaugeB"});
}

}  // namespace zh::testing
