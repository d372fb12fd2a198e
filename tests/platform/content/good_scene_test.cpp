// A scene with every kind of field, references, bindings and templates loads as written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/platform/content/loaded_scene.h"

namespace zh {
namespace {

using testing::Counter;
using testing::Probe;

// A file that can't be opened yields an empty string without an error here, so a missing fixture
// shows up later, when the scene is loaded.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(ZH_SOURCE_DIR) + "/tests/platform/content/fixtures/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GoodScene : public testing::LoadedScene {
protected:
    // If an ASSERT inside load() fails, gtest skips the test body, so the tests can use `scene`
    // without checking it for null.
    void SetUp() override {
        folder.writeBuildOrder({{"Good", "good.json"}});
        folder.write("scenes/good.json", fixture("good_scene.json"));
        load("Good");
    }
};

TEST_F(GoodScene, ObjectsCarryHierarchyTagsLayersFlagsAndTransforms) {
    GameObject& player = object("Player");
    EXPECT_EQ(player.tag(), "Player");
    // indexOf gives an optional; the dereference relies on the copied layers.json naming this
    // layer.
    EXPECT_EQ(player.layer(), *content.layers().indexOf("Player"));
    EXPECT_EQ(player.transform().localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(player.transform().localEulerAngles(), (Vec3{0, 0, 90}));
    EXPECT_EQ(player.transform().localScale(), (Vec3{2, 3, 1}));
    EXPECT_EQ(object("Player/GroundCheck").transform().parent(), &player.transform());
    EXPECT_EQ(object("Player/GroundCheck").tag(), "Untagged");
    EXPECT_EQ(object("Canvas").layer(), *content.layers().indexOf("UI"));
    EXPECT_FALSE(object("Canvas/Panel").activeSelf());
    // The component exists on the inactive Panel but has not woken, while the Probe on the active
    // Player has.
    EXPECT_FALSE(object("Canvas/Panel").get<Counter>()->awoken());
    EXPECT_TRUE(player.get<Probe>()->woke);
}

TEST_F(GoodScene, FieldsOfEveryKindAreSetAndTheRestKeepTheirDefaults) {
    const Probe& p = *object("Player").get<Probe>();
    EXPECT_FLOAT_EQ(p.speed, 12.5f);
    EXPECT_EQ(p.count, 7);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.label, "hero");
    EXPECT_EQ(p.offset, (Vec2{0.5f, -1}));
    EXPECT_EQ(p.point, (Vec3{1, 2, 5}));  // z left out keeps the default
    // Alpha is stored as a fraction of 255, so 128 becomes about 0.502.
    EXPECT_EQ(p.tint, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(p.mask.bits, content.layers().mask({"Ground", "Die"})->bits);
    ASSERT_EQ(p.entries.size(), 2u);
    EXPECT_EQ(p.entries[0].name, "Jump");
    EXPECT_FLOAT_EQ(p.entries[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(p.entries[1].volume, 1.0f);
    EXPECT_EQ(p.target.get(), &object("Player/GroundCheck"));
    // A reference to a component resolves even though the object that holds it is inactive.
    EXPECT_EQ(p.counter.get(), object("Canvas/Panel").get<Counter>());
}

// The Counter sits on the inactive Panel, so this also shows that a handler runs on a component
// that has not woken.
TEST_F(GoodScene, BindingsCallTheirHandlerUntilTheTargetIsDestroyed) {
    Probe& p = *object("Player").get<Probe>();
    Counter& counter = *object("Canvas/Panel").get<Counter>();
    p.onClick.invoke();
    p.onChoose.invoke(4);
    EXPECT_EQ(counter.calls, 1);
    // onChoose reaches two handlers with one invoke(4): Choose receives the event's 4, and Say
    // receives the text fixed in the binding.
    EXPECT_EQ(counter.lastNumber, 4);
    EXPECT_EQ(counter.lastText, "hello");  // the binding's fixed argument, not the event's value

    object("Canvas").destroy();
    // destroy() only marks the object; this call removes it. Panel is a child of Canvas and goes
    // with it, so the local `counter` must not be used from here on and the last check goes
    // through the handle p.counter.
    scene->removeDestroyed();
    p.onClick.invoke();  // the target is gone: nothing happens, nothing dangles
    p.onChoose.invoke(5);
    EXPECT_FALSE(p.counter);
}

TEST_F(GoodScene, TemplatesGiveObjectsWithOverridesAndAtRunTime) {
    GameObject& coin = object("Coin (1)");
    EXPECT_EQ(coin.tag(), "Coin");
    EXPECT_EQ(coin.layer(), *content.layers().indexOf("Coin"));
    EXPECT_EQ(coin.transform().localPosition(), (Vec3{5, 1, 0}));
    EXPECT_FLOAT_EQ(coin.get<Probe>()->speed, 3);    // overridden
    EXPECT_EQ(coin.get<Probe>()->label, "coin");     // from the template
    // A reference inside a template points to the child of this very copy, not to the Sparkle of
    // another coin.
    EXPECT_EQ(coin.get<Probe>()->target.get(), &object("Coin (1)/Sparkle"));
    // The object's own Probe entry is merged into the template's Probe; a second component would
    // make this 2.
    EXPECT_EQ(coin.components().size(), 1u);
    GameObject& big = object("Big Coin");  // named after its template, based on another
    EXPECT_EQ(big.transform().localScale(), (Vec3{2, 2, 1}));
    EXPECT_NE(scene->find("Big Coin/Sparkle"), nullptr);

    ASSERT_EQ(engine.content(), &content);
    // The last argument is the parent, which is why the path below starts with Canvas.
    GameObject* made = engine.content()->instantiate(*scene, "Coin", &object("Canvas"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->path(), "Canvas/Coin");
    EXPECT_EQ(made->transform().localPosition(), (Vec3{0, 0, 0}));
    // No frame runs in between, so the object has already woken when instantiate returns.
    EXPECT_TRUE(made->get<Probe>()->woke);
    EXPECT_NE(scene->find("Canvas/Coin/Sparkle"), nullptr);
}

TEST_F(GoodScene, AFailedInstantiationLeavesNothingBehind) {
    // Drops the lines logged so far, so the checks below can only match messages of this test.
    log().clear();
    std::size_t before = scene->objectCount();
    // Loading the scene already woke Probes and the counter is static, so it has to restart at 0
    // here.
    testing::Probe::wokenAnywhere = 0;
    EXPECT_EQ(content.instantiate(*scene, "Nothing"), nullptr);
    // Taken before the attempt that passes Canvas as parent, since that one could leave a child
    // behind.
    std::size_t canvasChildren = object("Canvas").transform().children().size();
    // Tried once without and once with a parent: the failure is found after the template is known,
    // so both ways must undo what was built.
    EXPECT_EQ(content.instantiate(*scene, "Pointer"), nullptr);  // its reference does not resolve
    EXPECT_EQ(content.instantiate(*scene, "Pointer", &object("Canvas")), nullptr);
    EXPECT_EQ(content.instantiate(engine.scenes().persistent(), "Coin"), nullptr);  // a scene without a file
    EXPECT_TRUE(log().contains("Template 'Nothing' couldn't be created"));
    EXPECT_TRUE(log().contains("Pointer: component Probe: field 'target': no object 'Nowhere' in this scene"));
    EXPECT_EQ(scene->find("Pointer"), nullptr);
    // Objects that are only marked destroyed would still count, so they are swept out before the
    // comparison.
    scene->removeDestroyed();
    EXPECT_EQ(scene->objectCount(), before);
    EXPECT_EQ(object("Canvas").transform().children().size(), canvasChildren);
    EXPECT_EQ(testing::Probe::wokenAnywhere, 0);
}

}  // namespace
}  // namespace zh
