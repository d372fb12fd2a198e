// The physics components as scene files make them: by registered name, with fields set by name
// before the component is attached, as the loader does.
#include <map>
#include <variant>

#include "physics_fixture.h"
#include "platform/content/registry.h"

namespace zh {
// Declared by hand so that FromScene can fill its own registry; the signature must stay equal to
// the definition's or the tests stop linking.
void registerPhysicsTypes(Registry& registry);
}

namespace zh::test {
namespace {

using Value = std::variant<float, bool, std::string, Vec2>;

// Sets the named fields as a scene file would, and notes any name the component does not know.
class FieldSetter final : public Fields {
public:
    explicit FieldSetter(std::map<std::string, Value> values) : values_(std::move(values)) {}
    // Counts what visit() left behind: names no field answered to, and values whose type did not
    // fit the field.
    std::size_t unused() const { return values_.size(); }

protected:
    // The Range is ignored, so a value goes in exactly as given. A value is erased only once it
    // has been assigned, which is what makes unused() meaningful.
    Fields& visit(std::string_view name, FieldTarget target, Range) override {
        auto it = values_.find(std::string(name));
        if (it != values_.end() && std::visit([&](auto& field) { return assign(field, it->second); }, target))
            values_.erase(it);
        return *this;
    }

private:
    template <class T>
    static bool assign(T& field, const Value& value) {
        if constexpr (std::is_pointer_v<T>) {
            using V = std::remove_pointer_t<T>;
            // std::get_if does not compile for a type the variant lacks, so this is decided at
            // compile time. A bool given to a float field does compile, finds nothing and returns
            // false.
            if constexpr (std::is_same_v<V, float> || std::is_same_v<V, bool> || std::is_same_v<V, std::string> ||
                          std::is_same_v<V, Vec2>)
                if (const V* v = std::get_if<V>(&value)) {
                    *field = *v;
                    return true;
                }
        }
        return false;
    }
    std::map<std::string, Value> values_;
};

class FromScene : public PhysicsTest {
protected:
    // The registry is a member, so it is already built when this body runs.
    FromScene() { registerPhysicsTypes(registry); }
    void attach(GameObject& object, const char* type, std::map<std::string, Value> values) {
        auto component = registry.create(type);
        // A failed ASSERT leaves only attach(); the calling test carries on without the component.
        ASSERT_TRUE(component) << type;
        FieldSetter setter(std::move(values));
        component->describe(setter);
        EXPECT_EQ(setter.unused(), 0u) << type << " lacks a field the scene sets";
        object.attach(std::move(component));
    }
    Registry registry;
};

TEST_F(FromScene, FieldsSetByNameReachTheSimulation) {
    GameObject& lift = scene.create("lift");
    attach(lift, "RigidBody", {{"bodyType", std::string("kinematic")}});
    attach(lift, "BoxCollider", {{"size", Vec2{4, 1}}, {"offset", Vec2{0, -1}}, {"friction", 0.0f}});
    GameObject& coin = scene.create("coin");
    coin.transform().setPosition({0, 3, 0});
    attach(coin, "CircleCollider", {{"radius", 0.5f}, {"isTrigger", true}});
    GameObject& hero = scene.create("hero");
    hero.transform().setPosition({0, 5, 0});
    attach(hero, "RigidBody", {{"mass", 2.0f}, {"gravityScale", 0.5f}, {"linearDamping", 0.0f},
                               {"angularDamping", 0.0f}, {"fixedRotation", true}});
    attach(hero, "CircleCollider", {{"radius", 0.25f}});
    ContactLog& log = listen(hero);
    // At half gravity the 5.25 units down to the lift take about 1.5 s of the 3 s stepped here,
    // and the coin at 3 lies on the way, hence the order of the log.
    steps(150);
    EXPECT_EQ(at(lift), (Vec2{0, 0})) << "kinematic: gravity does not move it";
    // The lift's top is at -0.5 (offset -1, half height 0.5); the hero's radius is 0.25.
    EXPECT_NEAR(at(hero).y, -0.25f, 0.03f);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"trigger coin", "enter lift"}));
    EXPECT_EQ(hero.get<RigidBody>()->mass(), 2.0f);
}

TEST_F(FromScene, UnknownBodyTypeIsReportedAndActsDynamic) {
    GameObject& crate = scene.create("crate");
    attach(crate, "RigidBody", {{"bodyType", std::string("kinematik")}});
    attach(crate, "BoxCollider", {});
    // Cleared after both components are attached, so the message checked below has to come from
    // the steps.
    log().clear();
    steps(5);
    EXPECT_TRUE(log().contains("crate")) << "the message must name the object";
    EXPECT_TRUE(log().contains("kinematik"));
    EXPECT_LT(at(crate).y, 0.0f);
}

}  // namespace
}  // namespace zh::test
