// Bodies under gravity, forces and the fixed step.
#include <cmath>

#include "physics_fixture.h"

namespace zh::test {
namespace {

using World = PhysicsTest;

// Ten steps are 0.2 s, a drop of about 0.2, enough to show movement. The 4 units to the ground
// take about 0.9 s, so the 200 further steps leave some 3 s to settle.
TEST_F(World, DynamicBoxFallsUnderGravityAndComesToRestOnAStaticBox) {
    box("ground", {0, 0}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 5});
    steps(10);
    EXPECT_LT(at(crate).y, 5.0f) << "gravity must pull it down";
    steps(200);
    // Resting: the ground's top is at 0.5 and the crate's half height is 0.5 (plus Box2D's skin).
    EXPECT_NEAR(at(crate).y, 1.0f, 0.03f);
    EXPECT_NEAR(crate.get<RigidBody>()->velocity().y, 0.0f, 0.01f);
    EXPECT_NEAR(at(crate).x, 0.0f, 1e-5f);
}

// The expected velocity adds up over the cases: y goes to -2, -6 and -7.6, then x gains 0.6 while
// y stays. A gravity change that arrived one step late would be off by 0.6 in the second case, far
// beyond the tolerance.
TEST_F(World, GravityChangeTakesEffectAtTheNextStep) {
    GameObject& crate = dynamicBox("crate", {0, 100});
    RigidBody& body = *crate.get<RigidBody>();
    EXPECT_EQ(physics().gravity(), (Vec2{0, -9.81f}));
    struct Case {
        Vec2 gravity;
        int steps;
    };
    const Case cases[] = {{{0, -10}, 10}, {{0, -40}, 5}, {{0, -4}, 20}, {{3, 0}, 10}};
    Vec2 expected = body.velocity();
    for (const Case& c : cases) {
        physics().setGravity(c.gravity);
        EXPECT_EQ(physics().gravity(), c.gravity);
        steps(c.steps);
        expected = expected + c.gravity * (c.steps * Time::fixedDeltaTime);
        EXPECT_NEAR(body.velocity().x, expected.x, 1e-3f) << c.gravity.y;
        EXPECT_NEAR(body.velocity().y, expected.y, 1e-3f) << c.gravity.y;
    }
}

TEST_F(World, BodiesFeelGravityByTypeAndScale) {
    struct Case {
        BodyType type;
        float gravityScale;
        float fallAfterOneSecond;  // world units
    };
    // Only dynamic bodies fall, and the scale multiplies gravity; the kinematic and static rows
    // expect 0 in spite of their scale of 1.
    const Case cases[] = {{dynamic, 1, 4.9f}, {dynamic, 0, 0}, {dynamic, 2, 9.8f}, {kinematic, 1, 0}, {fixed, 1, 0}};
    physics().setGravity({0, -9.8f});
    std::vector<GameObject*> objects;
    for (const Case& c : cases) {
        // Boxes one unit wide stand 3 apart, so they cannot touch and disturb each other's fall.
        GameObject& o = box("b", {objects.size() * 3.0f, 0}, {1, 1}, &c.type);
        o.get<RigidBody>()->setGravityScale(c.gravityScale);
        objects.push_back(&o);
    }
    // Fifty steps of 0.02 s are one second. Step by step the fall sums to 9.8 × 0.0004 × 1275 =
    // 5.0 instead of 4.9, which the tolerance of about 0.25 for that row allows.
    steps(50);
    for (std::size_t i = 0; i < objects.size(); ++i)
        // Box2D integrates velocity before position, so it falls a little more than g t² / 2.
        EXPECT_NEAR(-at(*objects[i]).y, cases[i].fallAfterOneSecond, 0.1f + cases[i].fallAfterOneSecond * 0.03f) << i;
}

// Gravity is off, so y velocity comes from the force alone: 50 × 0.02 = 1 after the first step,
// still 1 after a step without force, and 2 after the force is added again. The velocity must also
// read back before a step has run.
TEST_F(World, VelocityAndForceSetBeforeTheFirstStepAreKept) {
    physics().setGravity({0, 0});
    GameObject& crate = dynamicBox("crate", {0, 0});
    RigidBody& body = *crate.get<RigidBody>();
    body.setMass(2);
    body.setVelocity({3, 0});
    EXPECT_EQ(body.velocity(), (Vec2{3, 0}));
    body.addForce({0, 100});  // 50 units/s² on 2 kg, for one step only
    steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 50 * Time::fixedDeltaTime, 1e-4f);
    steps(1);
    EXPECT_NEAR(body.velocity().y, 50 * Time::fixedDeltaTime, 1e-4f) << "a force is used up by its step";
    body.addForce({0, 100});
    steps(1);
    EXPECT_NEAR(body.velocity().y, 2 * 50 * Time::fixedDeltaTime, 1e-4f);
}

// Each way in is tried with a bad value: velocity, force and transform. One NaN kept by the body
// would spread through its later steps and could not be undone by them.
TEST_F(World, NonFiniteVelocityOrForceDoesNotPoisonTheWorld) {
    box("ground", {0, 0}, {10, 1});
    GameObject& crate = dynamicBox("crate", {0, 2});
    RigidBody& body = *crate.get<RigidBody>();
    steps(1);
    float inf = INFINITY;
    body.setVelocity({inf, 0});
    body.setVelocity({NAN, 1});
    body.addForce({0, -inf});
    crate.transform().setPosition({NAN, 0, 0});
    steps(100);
    // A finite position at resting height, 0.5 + 0.5. The crate must take it and stay there, which
    // it could not with a non-finite velocity left over.
    crate.transform().setPosition({0, 1, 0});
    steps(10);
    EXPECT_TRUE(std::isfinite(body.velocity().x) && std::isfinite(body.velocity().y));
    EXPECT_NEAR(at(crate).y, 1.0f, 0.03f);
}

TEST_F(World, NothingMovesWhileTheTimeScaleIsZero) {
    GameObject& crate = dynamicBox("crate", {0, 5});
    crate.get<RigidBody>()->setVelocity({2, 0});
    engine.time().setTimeScale(0);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    // Compared exactly, because with the clock stopped not even one step may run, although the
    // crate has a velocity and gravity acts on it.
    EXPECT_EQ(at(crate), (Vec2{0, 5}));
    engine.time().setTimeScale(1);
    for (int i = 0; i < 30; ++i) engine.frame(1.0f / 60);
    // Half a second at speed 2 is about 1 unit; the velocity set before the pause must have
    // outlived it.
    EXPECT_GT(at(crate).x, 0.5f);
    EXPECT_LT(at(crate).y, 5.0f);
}

TEST_F(World, FlippedOrResizedCharacterKeepsItsContact) {
    box("ground", {0, 0}, {10, 1});
    // Scaled like the character: a 4 × 4 box at scale 0.25 is one unit tall.
    GameObject& hero = dynamicBox("hero", {0, 3}, {4, 4});
    hero.get<RigidBody>()->setFixedRotation(true);
    hero.transform().setLocalScale({0.25f, 0.25f, 0});
    ContactLog& log = listen(hero);
    steps(150);
    float resting = at(hero).y;
    EXPECT_NEAR(resting, 1.0f, 0.03f);
    // A negative x scale mirrors the box but leaves its size, so the hero must not move. Building
    // the collider anew on each flip could drop the contact and log an exit and a second enter.
    for (int flip = 0; flip < 10; ++flip) {
        hero.transform().setLocalScale({flip % 2 ? 0.25f : -0.25f, 0.25f, 0});
        steps(3);
    }
    EXPECT_NEAR(at(hero).y, resting, 1e-3f);
    hero.transform().setLocalScale({-0.5f, 0.5f, 0});  // a real size change resizes it
    steps(100);
    // At scale 0.5 the box is 2 units tall, so its centre rests at 0.5 + 1 = 1.5.
    EXPECT_NEAR(at(hero).y, 1.5f, 0.05f);
    EXPECT_EQ(log.heard, std::vector<std::string>{"enter ground"}) << "neither a flip nor a resize ends the contact";
}

// The same world built twice steps to the same bits.
TEST(PhysicsDeterminism, TwoIdenticalRunsGiveIdenticalPositions) {
    // Each run has its own engine with the same seed, so nothing carries over from the first to
    // the second. The scene is declared after the engine it refers to and is therefore destroyed
    // before it.
    auto run = [] {
        Engine engine({.sound = false, .seed = 1});
        Scene scene(engine, "pile");
        GameObject& ground = scene.create("ground");
        ground.add<BoxCollider>().setSize({20, 1});
        std::vector<GameObject*> crates;
        for (int i = 0; i < 12; ++i) {
            GameObject& o = scene.create("crate");
            o.transform().setPosition({(i % 4) * 0.9f - 1.3f, 2.0f + i * 1.1f, 0});
            o.transform().setLocalEulerAngles({0, 0, i * 17.0f});
            o.add<RigidBody>();
            // Circles and tilted boxes alternate, so the pile has many uneven contacts, where a
            // difference in solving order would show.
            if (i % 2) o.add<CircleCollider>().setRadius(0.45f);
            else o.add<BoxCollider>().setSize({0.8f, 0.9f});
            crates.push_back(&o);
        }
        for (int i = 0; i < 300; ++i) engine.physics().step(Time::fixedDeltaTime);
        std::vector<float> out;
        for (GameObject* o : crates) {
            out.push_back(o->transform().position().x);
            out.push_back(o->transform().position().y);
            out.push_back(o->transform().rotation());
        }
        return out;
    };
    std::vector<float> first = run();
    // Equal to the last bit, with no tolerance: a tiny difference would grow with every later
    // contact.
    EXPECT_EQ(first, run());
    // Index 1 is the first crate's y, as three values are stored per crate; it started at 2.0.
    // Without this check two runs that never moved would pass as well.
    EXPECT_NE(first[1], 2.0f) << "the pile must have moved";
}

}  // namespace
}  // namespace zh::test
