// A scene builds from the templates of the shared files it includes: overrides, references into
// the scene, a family's common fields with the member the object names, bindings by family name,
// relays that a template calls and a scene fills, and runtime instantiation.
#include <gtest/gtest.h>

#include "platform/ui/event_relay.h"
#include "tests/platform/content/loaded_scene.h"

namespace zh {
namespace {

using testing::Counter;
using testing::Gauge;
using testing::Probe;

// base.json is reached twice (through parts.json and dials.json), which is one template, not two.
constexpr const char* baseFile = R"({"templates": {
  "Marker": {"tag": "Marker", "components": [{"type": "Probe", "label": "marker", "target": "Player"}]}
}})";
constexpr const char* partsFile = R"({"include": ["base.json"], "templates": {
  "Coin": {"template": "Marker", "layer": "Coin", "components": [{"type": "Probe", "speed": 2}]},
  "Panel": {"children": [
    {"name": "Button", "components": [{"type": "Probe", "onClick": [
      {"target": "Panel/Relay", "behaviour": "EventRelay", "handler": "Invoke"},
      {"target": "Dial", "behaviour": "Gauges", "handler": "Press"}]}]},
    {"name": "Relay", "components": [{"type": "EventRelay"}]}
  ]}
}})";
constexpr const char* dialsFile = R"({"include": ["base.json"], "templates": {
  "Dial": {"components": [{"type": "Gauges", "level": 0.5}]}
}})";
constexpr const char* sceneFile = R"({"include": ["parts.json", "dials.json"],
  "templates": {"Big Coin": {"template": "Coin", "transform": {"scale": [2, 2]}}},
  "objects": [
    {"name": "Player", "components": [{"type": "Counter"}]},
    {"name": "Coin 1", "template": "Coin", "transform": {"position": [4, 1]}, "components": [{"type": "Probe", "count": 7}]},
    {"template": "Big Coin"},
    {"template": "Dial", "components": [{"type": "GaugeB"}]},
    {"template": "Panel", "children": [{"name": "Relay", "components": [{"type": "EventRelay", "onInvoke": [
      {"target": "Player", "behaviour": "Counter", "handler": "Hit"}]}]}]}
  ]})";

class SharedTemplates : public testing::LoadedScene {
protected:
    void SetUp() override {
        folder.writeBuildOrder({{"Level", "level.json"}});
        folder.write("shared/base.json", baseFile);
        folder.write("shared/parts.json", partsFile);
        folder.write("shared/dials.json", dialsFile);
        folder.write("scenes/level.json", sceneFile);
        registry.add<EventRelay>(EventRelay::componentTypeName);
        load("Level");
    }
};

TEST_F(SharedTemplates, ObjectsTakeSharedTemplatesWithTheirOverridesAndTheScenesReferences) {
    GameObject& coin = object("Coin 1");
    EXPECT_EQ(coin.tag(), "Marker");  // from base.json, two files down
    EXPECT_EQ(coin.layer(), *content.layers().indexOf("Coin"));
    EXPECT_EQ(coin.transform().localPosition(), (Vec3{4, 1, 0}));
    const Probe& probe = *coin.get<Probe>();
    EXPECT_EQ(probe.label, "marker");
    EXPECT_FLOAT_EQ(probe.speed, 2);
    EXPECT_EQ(probe.count, 7);
    EXPECT_EQ(probe.target.get(), &object("Player"));
    EXPECT_EQ(object("Big Coin").transform().localScale(), (Vec3{2, 2, 1}));  // a scene template on a shared one
    EXPECT_FLOAT_EQ(object("Big Coin").get<Probe>()->speed, 2);
}

TEST_F(SharedTemplates, AFamilysFieldsGoToTheMemberTheObjectNames) {
    GameObject& dial = object("Dial");
    ASSERT_EQ(dial.components().size(), 1u);
    EXPECT_EQ(dial.components().front()->typeName(), "GaugeB");
    const Gauge& gauge = *dial.get<Gauge>();
    EXPECT_EQ(gauge.row, 2);
    EXPECT_FLOAT_EQ(gauge.level, 0.5f);
}

TEST_F(SharedTemplates, ATemplatesButtonRunsTheRelayTheSceneFilledAndTheFamilyMember) {
    object("Panel/Button").get<Probe>()->onClick.invoke();
    EXPECT_EQ(object("Player").get<Counter>()->calls, 1);
    EXPECT_EQ(object("Dial").get<Gauge>()->presses, 1);
}

TEST_F(SharedTemplates, SharedTemplatesAreMadeAtRunTimeToo) {
    GameObject* made = content.instantiate(*scene, "Marker", &object("Dial"));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->path(), "Dial/Marker");
    EXPECT_EQ(made->get<Probe>()->target.get(), &object("Player"));
    EXPECT_EQ(content.instantiate(*scene, "Dial"), nullptr);  // a family left unnamed is refused here too
}

// Every template is built once to check it, except one an object was made from as it stands
// while the scene sees the same templates as the template's file (its children then name the same
// templates): that object built all of it already.
struct TemplateCheckCase {
    const char* ownTemplates;
    int made;  // Probes made by the build, checks included
};

class TemplateChecks : public testing::LoadedScene, public ::testing::WithParamInterface<TemplateCheckCase> {};

TEST_P(TemplateChecks, ATemplateUsedAsItStandsIsNotBuiltAgain) {
    folder.writeBuildOrder({{"Level", "level.json"}});
    folder.write("shared/parts.json", R"({"templates": {
      "Used": {"components": [{"type": "Probe"}, {"type": "Probe"}]},
      "Changed": {"components": [{"type": "Probe"}]},
      "Unused": {"components": [{"type": "Probe"}]}}})");
    folder.write("scenes/level.json", std::string(R"({"include": ["parts.json"], "templates": )") +
                                          GetParam().ownTemplates +
                                          R"(, "objects": [{"template": "Used"}, {"template": "Changed", "tag": "x"}]})");
    Registry other;
    Probe::madeAnywhere = 0;
    testing::registerTestTypes(other);
    const int registering = Probe::madeAnywhere;  // what registering the types makes, to read their fields
    Probe::madeAnywhere = 0;
    load("Level");
    EXPECT_EQ(Probe::madeAnywhere, registering + GetParam().made);
}

INSTANTIATE_TEST_SUITE_P(SeenTemplates, TemplateChecks,
                         ::testing::Values(TemplateCheckCase{R"({})", 3 + 2},  // the objects' 3; Changed, Unused checked
                                           // Used checked too: the scene sees one more template
                                           TemplateCheckCase{R"({"Own": {}})", 3 + 4}));

}  // namespace
}  // namespace zh
