/*
 * Checks when the hooks of a component run and how scene loads, refused loads and destruction
 * affect them. The components append a line per hook to one shared list, and most tests drive the
 * engine frame by frame and compare that list with the expected order. The fixture empties the
 * list and sets up two scenes that are built in code, so no content files are read. loadNow()
 * switches scenes at once, while load() checks the request and switches at the end of the frame.
 * Tests that look at a single frame clear the list just before it.
 */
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
    void onDestroy() override { calls.push_back(label + ".destroy"); }
};

struct OnlyStart : Behaviour {
    void start() override { calls.push_back("onlyStart"); }
};

struct SceneFixture : testing::Test {
    Engine engine{{.sound = false, .seed = 1}};
    // Each scene of the build order holds one object named after the scene, with a Recorder.
    SceneFixture() {
        calls.clear();
        engine.scenes().setBuildOrder({"First", "Second"});
        engine.scenes().setBuilders([](const std::string& name) -> SceneManager::Builder {
            // The name is captured by value because the builder runs after the function that
            // received the reference has returned.
            return [name](Scene& scene, std::string&) {
                // The label is set after add() returns, so a line such as "First.awake" proves
                // that waking waits until the builder is done.
                scene.create(name).add<Recorder>().label = name;
                return true;
            };
        });
    }
    void frame() { engine.frame(1.0f / 60); }
};

TEST(Hooks, OnlyTheHooksATypeDefinesAreNoted) {
    // The hooks are worked out from the type alone, without an instance; a hook that is merely
    // inherited from Behaviour sets no bit.
    EXPECT_EQ(behaviourHooks<OnlyStart>(), unsigned(hookStart));
    EXPECT_EQ(behaviourHooks<Recorder>(), unsigned(hookAwake | hookStart | hookUpdate | hookDestroy));
}

TEST_F(SceneFixture, AwakeBeforeStartBeforeFirstUpdate) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    // Loading wakes the objects right away, but start waits for the first frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.awake"}));
    frame();
    frame();
    // Two frames give two updates but a single start.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.awake", "First.start", "First.update", "First.update"}));
}

TEST_F(SceneFixture, InactiveObjectWaitsUntilFirstShown) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    Scene& scene = *engine.scenes().active();
    GameObject& hidden = scene.create("Hidden");
    // Deactivated before the component is added; otherwise the Recorder could wake before the test
    // has hidden it.
    hidden.setActive(false);
    hidden.add<Recorder>().label = "hidden";
    frame();
    frame();
    for (const auto& c : calls) EXPECT_EQ(c.find("hidden"), std::string::npos) << c;
    calls.clear();
    hidden.setActive(true);
    // setActive(true) wakes the component during the call itself, with no frame needed.
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.awake"}));
    frame();
    // Start runs ahead of the updates of the same frame, even those of older objects. First has no
    // start line because it started two frames earlier.
    EXPECT_EQ(calls, (std::vector<std::string>{"hidden.awake", "hidden.start", "First.update", "hidden.update"}));
}

// The child itself is never switched off, so being active depends on its parents too.
TEST_F(SceneFixture, ChildOfHiddenParentWaitsToo) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    Scene& scene = *engine.scenes().active();
    GameObject& parent = scene.create("Parent");
    parent.setActive(false);
    scene.create("Child", &parent).add<Recorder>().label = "child";
    frame();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "child.start") == calls.end());
    parent.setActive(true);
    frame();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "child.start") != calls.end());
}

TEST_F(SceneFixture, LoadRequestedDuringFrameTakesEffectAfterIt) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    frame();
    calls.clear();
    EXPECT_TRUE(engine.scenes().load("Second"));
    EXPECT_EQ(engine.scenes().active()->name(), "First");  // not yet
    frame();
    EXPECT_EQ(engine.scenes().active()->name(), "Second");
    EXPECT_EQ(engine.scenes().activeBuildIndex(), 1);
    // The old scene's update ran in this frame, then it went, then the new scene woke.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.update", "First.destroy", "Second.awake"}));
}

TEST_F(SceneFixture, UnknownSceneOrIndexIsLoggedAndChangesNothing) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    EXPECT_FALSE(engine.scenes().load("Level 99"));
    EXPECT_TRUE(log().contains("Scene 'Level 99' couldn't be loaded"));
    // The build order has the indexes 0 and 1, so 7 lies above the range and -1 below it.
    EXPECT_FALSE(engine.scenes().load(7));
    EXPECT_TRUE(log().contains("build index 7"));
    EXPECT_FALSE(engine.scenes().load(-1));
    frame();
    EXPECT_EQ(engine.scenes().active()->name(), "First");
}

TEST_F(SceneFixture, BrokenSceneContentKeepsTheCurrentScene) {
    // Replaces the fixture's builders for this test. The builder creates an object before it
    // reports failure, so there is a half-built scene to throw away.
    engine.scenes().setBuilders([](const std::string& name) -> SceneManager::Builder {
        return [name](Scene& scene, std::string& error) {
            scene.create(name);
            if (name == "Second") error = "scenes/second.json: Player: field 'speed': expected a number";
            // The return value refuses the scene; the error text only supplies the reason for the
            // log.
            return name != "Second";
        };
    });
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    EXPECT_FALSE(engine.scenes().loadNow("Second"));
    EXPECT_TRUE(log().contains("field 'speed': expected a number"));
    EXPECT_EQ(engine.scenes().active()->name(), "First");
}

// A caller changes its state only once the request was taken, so a broken scene must be refused
// by the request itself, not at the end of the frame; the listener (the player's notice) hears it
// once, and the log holds it once.
TEST_F(SceneFixture, BrokenSceneIsRefusedWhenRequestedAndToldOnce) {
    int builds = 0;
    engine.scenes().setBuilders([&builds](const std::string& name) -> SceneManager::Builder {
        return [name, &builds](Scene& scene, std::string& error) {
            ++builds;
            // Second gets a Recorder although it fails, so a wake or destroy of the rejected scene
            // would appear in `calls`.
            scene.create(name).add<Recorder>().label = name;
            if (name == "Second") error = "scenes/second.json: Player: unknown field 'sped'";
            return name != "Second";
        };
    });
    std::vector<std::string> told;
    engine.scenes().onLoadFailed([&](const std::string& scene, const std::string& message) {
        told.push_back(scene + ": " + message);
    });
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    frame();
    calls.clear();
    log().clear();
    EXPECT_FALSE(engine.scenes().load("Second"));
    // Index 1 is Second again, so the request by index must be refused like the one by name.
    EXPECT_FALSE(engine.scenes().load(1));
    // Two refused requests give two notices, one each; the log is held to the same count below.
    ASSERT_EQ(told.size(), 2u);
    // The part before the first colon is the scene name the listener gets; the message that
    // follows names the scene again.
    EXPECT_EQ(told[0], "Second: Scene 'Second' couldn't be loaded: scenes/second.json: Player: unknown field 'sped'");
    EXPECT_EQ(log().lines().size(), 2u);
    frame();
    EXPECT_EQ(engine.scenes().active()->name(), "First");
    // The check built Second and dropped it without running a hook, and First carried on as usual.
    EXPECT_EQ(calls, (std::vector<std::string>{"First.update"}));  // nothing of Second woke or went

    // A scene that built once is not built again to check the next request.
    builds = 0;
    // First was built by loadNow above, so neither request needs a trial build. Each of the two
    // frames then builds it once, which gives 2.
    EXPECT_TRUE(engine.scenes().load("First"));
    frame();
    EXPECT_TRUE(engine.scenes().load("First"));
    frame();
    EXPECT_EQ(builds, 2);  // the two real loads only
}

TEST_F(SceneFixture, ObjectsKeptAcrossLoadsSurviveAndKeepRunning) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    // Fetched before the switch, since afterwards First is no longer the active scene.
    GameObject* kept = engine.scenes().find("First");
    engine.scenes().keepAcrossLoads(*kept);
    Ref<GameObject> handle = kept->ref();
    engine.scenes().load("Second");
    frame();
    ASSERT_TRUE(handle);
    // The search covers kept objects as well as the active scene, which is now Second.
    EXPECT_EQ(engine.scenes().find("First"), handle.get());
    calls.clear();
    frame();
    // First has no second start, because it started in the frame that made the switch. Its update
    // runs before that of the new scene's object.
    EXPECT_EQ(calls, (std::vector<std::string>{"Second.start", "First.update", "Second.update"}));
}

TEST_F(SceneFixture, HandleToDestroyedObjectReportsGone) {
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    Scene& scene = *engine.scenes().active();
    GameObject& parent = scene.create("Parent");
    GameObject& child = scene.create("Child", &parent);
    Ref<GameObject> parentRef = parent.ref();
    child.add<Recorder>();
    // Refers to a component of the child, to show that destroying the parent ends handles further
    // down the tree too.
    Ref<Recorder> childRecorder = child.getRef<Recorder>();
    parent.destroy();
    EXPECT_TRUE(parentRef) << "destroy takes effect at the end of the frame";
    frame();
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRecorder);
    EXPECT_EQ(childRecorder.get(), nullptr);
    // A new object in the freed slot is not mistaken for the old one.
    GameObject& fresh = scene.create("Fresh");
    EXPECT_FALSE(parentRef);
    // The new object's own handle works while the old one stays dead, so a handle tells apart two
    // objects that used the same slot.
    EXPECT_TRUE(fresh.ref());
}

TEST_F(SceneFixture, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Behaviour {
        bool done = false;
        void update() override {
            // Without this guard a new object would be created in each frame.
            if (done) return;
            done = true;
            // Adds to the scene while its updates are being run, so the pass under way must cope
            // with a growing scene and leave the newcomer out.
            gameObject().scene().create("Spawned").add<Recorder>().label = "spawned";
        }
    };
    ASSERT_TRUE(engine.scenes().loadNow("First"));
    engine.scenes().active()->create("Spawner").add<Spawner>();
    frame();
    // Only the update line is checked here; the other hooks of the new object are left open.
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "spawned.update") == calls.end());
    frame();
    EXPECT_TRUE(std::find(calls.begin(), calls.end(), "spawned.update") != calls.end());
}

}  // namespace
}  // namespace zh
