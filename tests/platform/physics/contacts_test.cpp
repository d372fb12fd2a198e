// Trigger and collision notifications: counted once, to both sides, after the step.
#include "physics_fixture.h"

namespace zh::test {
namespace {

using Contacts = PhysicsTest;

TEST_F(Contacts, TriggerGivesExactlyOneBeginToBothSides) {
    GameObject& coin = box("coin", {0, 0}, {2, 2});
    coin.get<BoxCollider>()->setTrigger(true);
    GameObject& hero = dynamicBox("hero", {0, 4});
    ContactLog& coinLog = listen(coin);
    ContactLog& heroLog = listen(hero);
    steps(150);  // falls through the trigger and far below it
    EXPECT_LT(at(hero).y, -3.0f);
    EXPECT_EQ(coinLog.heard, std::vector<std::string>{"trigger hero"});
    EXPECT_EQ(heroLog.heard, std::vector<std::string>{"trigger coin"});
}

TEST_F(Contacts, CollisionGivesOneBeginAndOneEnd) {
    GameObject& ground = box("ground", {0, 0}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 2});
    ContactLog& groundLog = listen(ground);
    ContactLog& crateLog = listen(crate);
    steps(100);  // lands and rests: still one begin
    EXPECT_EQ(crateLog.heard, std::vector<std::string>{"enter ground"});
    crate.get<RigidBody>()->setVelocity({0, 8});
    steps(20);
    EXPECT_EQ(crateLog.heard, (std::vector<std::string>{"enter ground", "exit ground"}));
    EXPECT_EQ(groundLog.heard, (std::vector<std::string>{"enter crate", "exit crate"}));
}

// Destroys, hides, moves and creates things from inside its hooks: Box2D is locked during its
// step, so anything of this kind done from its callbacks would corrupt it.
struct Vandal : Behaviour {
    Vec2 seenAt;
    int calls = 0;
    void onCollisionEnter(GameObject& other) override {
        ++calls;
        seenAt = transform().position().xy();
        other.setActive(false);
        other.destroy();
        transform().setPosition({5, 5, 0});
        gameObject().get<RigidBody>()->setVelocity({0, 3});
        GameObject& spawned = gameObject().scene().create("spawned");
        spawned.add<RigidBody>();
        spawned.add<CircleCollider>();
        gameObject().get<BoxCollider>()->setSize({2, 2});
    }
};

TEST_F(Contacts, HooksRunAfterTheStepAndMayChangeTheWorld) {
    box("ground", {0, 0}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 3});
    Vandal& vandal = crate.add<Vandal>();
    scene.wake(crate);
    Vec2 before;
    for (int i = 0; i < 100 && !vandal.calls; ++i) {
        before = at(crate);
        steps(1);
    }
    ASSERT_EQ(vandal.calls, 1);
    // Inside Box2D's step the transform would still hold the previous position.
    EXPECT_LT(vandal.seenAt.y, before.y) << "the hook must see what the step wrote back";
    scene.removeDestroyed();
    steps(50);
    EXPECT_EQ(scene.find("ground"), nullptr);
    EXPECT_EQ(vandal.calls, 1);
    EXPECT_LT(at(*scene.find("spawned")).y, -1.0f) << "the object made in the hook takes part";
    EXPECT_LT(at(crate).y, 5.0f) << "the move made in the hook reached the body, which then fell";
}

TEST_F(Contacts, ObjectHiddenByAnEarlierHookGetsNoFurtherBegins) {
    // A coin hides itself when picked up; a character with two colliders touches it with both in
    // the same step, yet it must count once.
    struct Coin : Behaviour {
        int count = 0;
        void onTriggerEnter(GameObject&) override {
            ++count;
            gameObject().setActive(false);
        }
    };
    GameObject& coin = box("coin", {0, 0}, {2, 2});
    coin.get<BoxCollider>()->setTrigger(true);
    Coin& counter = coin.add<Coin>();
    scene.wake(coin);
    GameObject& hero = dynamicBox("hero", {0, 2});
    hero.add<CircleCollider>().setRadius(0.5f);
    steps(100);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(Contacts, HiddenObjectStopsColliding) {
    GameObject& shelf = box("shelf", {0, 0}, {4, 0.5f});
    box("floor", {0, -10}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 1});
    ContactLog& log = listen(crate);
    steps(60);
    EXPECT_NEAR(at(crate).y, 0.75f, 0.03f);
    shelf.setActive(false);
    steps(100);
    EXPECT_NEAR(at(crate).y, -9.0f, 0.03f) << "falls through the hidden shelf";
    EXPECT_EQ(log.heard, (std::vector<std::string>{"enter shelf", "exit shelf", "enter floor"}));
    // A hidden dynamic body stands still and collides with nothing.
    crate.setActive(false);
    steps(50);
    EXPECT_NEAR(at(crate).y, -9.0f, 0.03f);
    EXPECT_FALSE(crate.get<RigidBody>()->simulated());
}

TEST_F(Contacts, DestroyedObjectsLeaveTheWorldCleanly) {
    GameObject& ground = box("ground", {0, 0}, {10, 1});
    ContactLog& groundLog = listen(ground);
    // A body whose collider sits on a child, and a second crate, both resting on the ground.
    GameObject& parent = scene.create("parent");
    parent.transform().setPosition({-2, 2, 0});
    parent.add<RigidBody>();
    box("child", {-2, 2}, {1, 1}, nullptr, &parent);
    GameObject& crate = dynamicBox("crate", {2, 2});
    steps(100);
    EXPECT_EQ(physics().bodyCount(), 3u);  // ground's static body, parent, crate
    EXPECT_EQ(groundLog.heard.size(), 2u);
    parent.destroy();
    crate.destroy();
    scene.removeDestroyed();
    EXPECT_EQ(physics().bodyCount(), 1u);
    steps(20);
    EXPECT_EQ(groundLog.heard.size(), 2u) << "no exit from objects that are gone";
    EXPECT_FALSE(physics().overlapArea({-5, 0.6f}, {5, 3}, LayerMask{~0u}));
    EXPECT_TRUE(physics().overlapArea({-5, -0.4f}, {5, 0.4f}, LayerMask{~0u}));
}

TEST_F(Contacts, ColliderOutlivesTheBodyItBelongedTo) {
    // A child collider belongs to its parent's body; moved out from under it and left behind when
    // that body goes, it must stay in the world as a static collider where it stands.
    GameObject& parent = scene.create("parent");
    parent.transform().setPosition({0, 5, 0});
    parent.add<RigidBody>();
    GameObject& child = box("child", {0, 5}, {1, 1}, nullptr, &parent);
    steps(10);
    EXPECT_LT(at(child).y, 5.0f) << "carried by the parent's body";
    EXPECT_EQ(child.get<BoxCollider>()->attachedRigidBody(), parent.get<RigidBody>());
    child.transform().setParent(nullptr);
    parent.destroy();
    scene.removeDestroyed();
    steps(1);
    EXPECT_EQ(child.get<BoxCollider>()->attachedRigidBody(), nullptr);
    EXPECT_EQ(physics().bodyCount(), 1u);
    Vec2 where = at(child);
    EXPECT_TRUE(physics().overlapCircle(where, 0.1f, LayerMask{1}));
    steps(10);
    EXPECT_EQ(at(child), where);
}

}  // namespace
}  // namespace zh::test
