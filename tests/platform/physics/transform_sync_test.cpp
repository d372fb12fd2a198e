// Transforms moved by code reach the bodies; bodies moved by the world reach the transforms.
#include "physics_fixture.h"

namespace zh::test {
namespace {

using Sync = PhysicsTest;

// The hero first settles at 1.0 on the left ground (top 0.5 plus half height 0.5). After the jump
// it has 2 units to fall, to 3.5 + 0.5 = 4.0, well within the 2 s stepped. A body that ignored the
// new transform would write the old place back.
TEST_F(Sync, TeleportByCodeMovesTheBody) {
    box("left ground", {0, 0}, {4, 1});
    box("right ground", {20, 3}, {4, 1});
    GameObject& hero = dynamicBox("hero", {0, 1.1f});
    hero.get<RigidBody>()->setFixedRotation(true);
    steps(50);
    hero.transform().setPosition({20, 6, 0});
    steps(100);
    EXPECT_NEAR(at(hero).x, 20.0f, 1e-3f);
    EXPECT_NEAR(at(hero).y, 4.0f, 0.03f) << "it fell from where it was put onto the right ground";
}

// The crate rests at 0.25 + 0.5 = 0.75. With the shelf gone, one second of free fall takes it to
// about -4, so -2 leaves room. A crate left asleep, or still held by the shelf's old shape, would
// stay at 0.75.
TEST_F(Sync, StaticColliderMovedByCodeLeavesWhatRestedOnIt) {
    GameObject& shelf = box("shelf", {0, 0}, {2, 0.5f});
    GameObject& crate = dynamicBox("crate", {0, 1});
    steps(50);
    EXPECT_NEAR(at(crate).y, 0.75f, 0.03f);
    shelf.transform().setPosition({10, 0, 0});
    steps(50);
    EXPECT_LT(at(crate).y, -2.0f);
}

TEST_F(Sync, BodyParentedToAKinematicPlatformMovedByCodeRidesIt) {
    GameObject& platform = box("platform", {0, 0}, {4, 0.5f}, &kinematic);
    GameObject& hero = dynamicBox("hero", {0, 0.8f}, {0.5f, 0.5f});
    hero.get<RigidBody>()->setFixedRotation(true);
    steps(30);
    float height = at(hero).y;
    hero.transform().setParent(&platform.transform());
    // A mover sets the platform's position every frame: right, then up, then down.
    for (int i = 1; i <= 150; ++i) {
        // Steps 1 to 50 go right by 0.04 each, to x = 2; steps 51 to 100 climb by 0.05 each, to y
        // = 2.5; the last 50 come down again to 0.
        float x = i <= 50 ? i * 0.04f : 2.0f;
        float y = i <= 50 ? 0 : (i <= 100 ? (i - 50) * 0.05f : (150 - i) * 0.05f);
        platform.transform().setPosition({x, y, 0});
        steps(1);
        // The tolerance is a fraction of one step's 0.04, so the hero has to move along in the
        // same step; being dragged by friction would lag behind.
        ASSERT_NEAR(at(hero).x, x, 1e-3f) << i;
        ASSERT_NEAR(at(hero).y - y, height, 0.05f) << i;
    }
}

// Ten steps of gravity give about -1.96, and the step after the move adds 0.196 more. If moving
// the parent reset the body, only that last -0.196 would be left.
TEST_F(Sync, CarriedBodyKeepsItsVelocity) {
    GameObject& carrier = scene.create("carrier");
    GameObject& hero = dynamicBox("hero", {0, 10}, {0.5f, 0.5f});
    hero.transform().setParent(&carrier.transform());
    steps(10);
    float falling = hero.get<RigidBody>()->velocity().y;
    ASSERT_LT(falling, -1.0f);
    carrier.transform().setPosition({3, 0, 0});
    steps(1);
    EXPECT_NEAR(at(hero).x, 3.0f, 1e-4f);
    EXPECT_NEAR(hero.get<RigidBody>()->velocity().y, falling - 9.81f * Time::fixedDeltaTime, 1e-3f);
}

TEST_F(Sync, ColliderOnAChildMovesWithItsParentsBody) {
    box("ground", {0, 0}, {10, 1});
    // The parent's body has no collider of its own: the child's, 1 below it, is what lands.
    GameObject& parent = scene.create("parent");
    parent.transform().setPosition({0, 5, 0});
    parent.add<RigidBody>().setFixedRotation(true);
    // box() places the foot after parenting it, in world units: 4 under a parent at 5 makes it 1
    // lower. It lands at 0.5 + 0.5 = 1, which leaves the parent at 2.
    GameObject& foot = box("foot", {0, 4}, {1, 1}, nullptr, &parent);
    steps(150);
    EXPECT_NEAR(at(foot).y, 1.0f, 0.03f);
    EXPECT_NEAR(at(parent).y, 2.0f, 0.03f);
    EXPECT_EQ(physics().bodyCount(), 2u) << "the child has no body of its own";
}

// Without a rigid body each collider counts as a static body of its own. Once the parent has one,
// both colliders belong to it, so the count drops from 2 to 1 and the child falls along, by about
// 0.8 in 20 steps.
TEST_F(Sync, BodyAddedLaterTakesOverTheCollidersBelowIt) {
    GameObject& parent = box("parent", {0, 5}, {1, 1});
    box("child", {2, 5}, {1, 1}, nullptr, &parent);
    steps(1);
    EXPECT_EQ(physics().bodyCount(), 2u);  // two static colliders
    parent.add<RigidBody>();
    steps(20);
    EXPECT_EQ(physics().bodyCount(), 1u);
    EXPECT_LT(at(*scene.find("parent/child")).y, 5.0f);
    EXPECT_EQ(scene.find("parent/child")->get<BoxCollider>()->attachedRigidBody(), parent.get<RigidBody>());
}

TEST_F(Sync, RotationIsWrittenBackAndReadIn) {
    // A box dropped on its corner tips over; its transform must turn with it.
    box("ground", {0, 0}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 2});
    crate.transform().setLocalEulerAngles({0, 0, 30});
    steps(200);
    // A square lies flat at each quarter turn, so the angle is taken modulo 90; a remainder of
    // 89.9 is as flat as 0.1, hence the two-sided check.
    float angle = std::fmod(std::fabs(crate.transform().rotation()), 90.0f);
    EXPECT_TRUE(angle < 0.5f || angle > 89.5f) << crate.transform().rotation() << " should lie flat";
    crate.transform().setLocalEulerAngles({0, 0, 0});
    // 1.0 is the resting height, so the crate has nothing to fall and should keep the angle just
    // set. A body that missed the new rotation would write its old one back.
    crate.transform().setPosition({0, 1.0f, 0});
    steps(50);
    EXPECT_NEAR(crate.transform().rotation(), 0.0f, 0.5f);
}

}  // namespace
}  // namespace zh::test

namespace zh::test {
namespace {

// Parents what lands on it, lets go when the contact ends.
struct Carrier : Behaviour {
    int exits = 0;
    void onCollisionEnter(GameObject& other) override { other.transform().setParent(&transform(), true); }
    void onCollisionExit(GameObject& other) override {
        ++exits;
        // Only an object still parented here is released; one that was given another parent
        // meanwhile keeps it.
        if (other.transform().parent() == &transform()) other.transform().setParent(nullptr, true);
    }
};

// Slides its object back and forth by the game clock, as the movers do.
struct Slider : Behaviour {
    void update() override { transform().setPosition({pingPong(engine().time().time() * 2, 4), 0, 0}); }
};

TEST(RidingInFrames, CharacterLandsOnAMovingPlatformAndRidesItUntilItJumps) {
    Engine engine({.sound = false, .seed = 1});
    engine.scenes().setBuildOrder({"ride"});
    engine.scenes().setBuilders([](const std::string&) {
        return [](Scene& scene, std::string&) {
            GameObject& platform = scene.create("platform");
            platform.add<RigidBody>().setType(BodyType::kinematicBody);
            platform.add<BoxCollider>().setSize({3, 0.5f});
            platform.add<Carrier>();
            platform.add<Slider>();
            GameObject& hero = scene.create("hero");
            hero.transform().setPosition({0, 2, 0});
            hero.add<RigidBody>().setFixedRotation(true);
            hero.add<BoxCollider>().setSize({0.5f, 0.5f});
            return true;
        };
    });
    ASSERT_TRUE(engine.scenes().loadNow("ride"));
    Scene& scene = *engine.scenes().active();
    GameObject& platform = *scene.find("platform");
    for (int i = 0; i < 60; ++i) engine.frame(1.0f / 60);
    // The path finds the hero only if Carrier has made it a child of the platform.
    GameObject* hero = scene.find("platform/hero");
    ASSERT_NE(hero, nullptr) << "landed and parented";
    float offset = hero->transform().position().x - platform.transform().position().x;
    // Four seconds of frames include the platform's turns, where a rider that was not carried
    // would slip or lose contact.
    for (int i = 0; i < 240; ++i) {
        engine.frame(1.0f / 60);
        ASSERT_NEAR(hero->transform().position().x - platform.transform().position().x, offset, 0.02f) << i;
        ASSERT_NEAR(hero->transform().position().y, 0.5f, 0.03f) << i;
    }
    EXPECT_EQ(platform.get<Carrier>()->exits, 0);
    hero->get<RigidBody>()->setVelocity({0, 6});
    // After a third of a second at a starting speed of 6 the hero is about 1.4 higher and still
    // rising, so it cannot have landed and been parented again.
    for (int i = 0; i < 20; ++i) engine.frame(1.0f / 60);
    EXPECT_EQ(platform.get<Carrier>()->exits, 1);
    EXPECT_EQ(hero->transform().parent(), nullptr);
    EXPECT_GT(hero->transform().position().y, 1.0f);
}

}  // namespace
}  // namespace zh::test
