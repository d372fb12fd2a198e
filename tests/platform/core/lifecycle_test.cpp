#include <gtest/gtest.h>

#include "platform/core/behaviour.h"
#include "platform/engine/engine.h"

namespace zh {
namespace {

std::vector<std::string> calls;

struct Recorder : Behaviour {
    std::string label;
    void awake() override { calls.push_back(label + ".awake"); }
    void start() override { calls.push_back(label + ".start"); }
    void update() override { calls.push_back(label + ".update"); }
};

struct OnlyStart : Behaviour {
    void start() override { calls.push_back("onlyStart"); }
};

TEST(Lifecycle, AwakeBeforeStartBeforeFirstUpdate) {
    calls.clear();
    Engine engine({.sound = false, .seed = 1});
    Scene scene(engine, "test");
    auto& r = scene.create("a").add<Recorder>();
    r.label = "a";
    scene.wakeAll();
    scene.runStarts();
    scene.runUpdates();
    EXPECT_EQ(calls, (std::vector<std::string>{"a.awake", "a.start", "a.update"}));
}

TEST(Lifecycle, OnlyDefinedHooksAreNoted) {
    EXPECT_EQ(behaviourHooks<OnlyStart>(), unsigned(hookStart));
    EXPECT_EQ(behaviourHooks<Recorder>(), unsigned(hookAwake | hookStart | hookUpdate));
}

}  // namespace
}  // namespace zh
