/*
 * Small object trees are built in a scene and moved, turned, scaled and re-parented, and the world
 * positions that result are compared with values worked out by hand. Two longer tests run a table
 * of changes in order on one tree, so each case starts from the state the previous one left. They
 * check the change stamp and the kept world frames, which must both notice a change made anywhere
 * up the parent chain. The last tests cover lookup by path, refused cycles and inherited
 * visibility.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/engine/engine.h"

namespace zh {
namespace {

// Floats near 10 lie about 1e-6 apart, so this leaves room for rounding in sines and cosines but
// not for a wrong formula.
constexpr float eps = 1e-4f;

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The scene is built on the engine, so the engine must stay declared first: members are
// constructed in this order and destroyed in reverse.
struct TransformFixture : testing::Test {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "t"};
};

// The child's local (1, 0) goes through the parent's scale, then its turn, then its position.
// Turned by 90° it becomes (0, 1), which gives (10, 6); scaled by -2 it becomes (-2, 0), which
// gives (8, 5).
TEST_F(TransformFixture, ChildFollowsParentMoveRotationAndScale) {
    GameObject& parent = scene.create("P");
    GameObject& child = scene.create("C", &parent);
    child.transform().setLocalPosition({1, 0, 0});
    parent.transform().setPosition({10, 5, 0});
    expectNear(child.transform().position(), {11, 5, 0});
    parent.transform().setLocalEulerAngles({0, 0, 90});
    expectNear(child.transform().position(), {10, 6, 0});
    parent.transform().setLocalEulerAngles({0, 0, 0});
    parent.transform().setLocalScale({-2, 2, 1});  // a flipped parent mirrors its children
    expectNear(child.transform().position(), {8, 5, 0});
}

TEST_F(TransformFixture, ParentingKeepsWorldPosition) {
    GameObject& platform = scene.create("Platform");
    GameObject& rider = scene.create("Rider");
    platform.transform().setPosition({3, 1, 0});
    platform.transform().setLocalScale({2, 2, 1});
    rider.transform().setPosition({4, 2, 0});
    rider.transform().setParent(&platform.transform());
    expectNear(rider.transform().position(), {4, 2, 0});
    // Parenting turned the rider's offset of (1, 1) into a local (0.5, 0.5) under the scale of 2.
    // The platform's move therefore carries it by the same 2 units, to (6, 2).
    platform.transform().setPosition({5, 1, 0});
    expectNear(rider.transform().position(), {6, 2, 0});
    rider.transform().setParent(nullptr);
    expectNear(rider.transform().position(), {6, 2, 0});
}

// To land on a world point the setter has to undo the parent's position, turn and scale. The
// uneven scale together with the 30° turn makes the order count: undoing the scale before the turn
// would miss the target.
TEST_F(TransformFixture, SetPositionUnderParentLandsExactly) {
    GameObject& parent = scene.create("P");
    parent.transform().setPosition({1, 2, 3});
    parent.transform().setLocalEulerAngles({0, 0, 30});
    parent.transform().setLocalScale({0.5f, 2, 1});
    GameObject& child = scene.create("C", &parent);
    child.transform().setPosition({-7, 4, 0});
    expectNear(child.transform().position(), {-7, 4, 0});
}

// The offset from the pivot is (4, 0). A quarter turn about +z makes it (0, 4), and about -z (0,
// -4). The object's own rotation turns along with its position.
TEST_F(TransformFixture, RotateAroundQuarterTurnsBothSenses) {
    GameObject& a = scene.create("A");
    a.transform().setPosition({7, 0, 0});
    a.transform().rotateAround({3, 0, 0}, {0, 0, 1}, 90);
    expectNear(a.transform().position(), {3, 4, 0});
    EXPECT_NEAR(a.transform().rotation(), 90, eps);
    GameObject& b = scene.create("B");
    b.transform().setPosition({7, 0, 0});
    b.transform().rotateAround({3, 0, 0}, {0, 0, -1}, 90);
    expectNear(b.transform().position(), {3, -4, 0});
}

TEST_F(TransformFixture, TranslateMovesAlongOwnAxes) {
    GameObject& a = scene.create("A");
    a.transform().setLocalEulerAngles({0, 0, 90});
    // Turned by 90°, the object's own x axis points along world y, so a local (2, 0) becomes a
    // world (0, 2).
    a.transform().translate({2, 0});
    expectNear(a.transform().position(), {0, 2, 0});
}

// Physics skips what nothing moved by the change stamp, so every kind of move must show in it,
// above the object too, and writing a value it already has must not.
TEST_F(TransformFixture, ChangeStampMovesWithEveryChangeAtOrAboveTheObject) {
    GameObject& grand = scene.create("G");
    GameObject& parent = scene.create("P", &grand);
    GameObject& child = scene.create("C", &parent);
    GameObject& other = scene.create("O");
    struct Case {
        const char* change;
        std::function<void()> make;
        bool moves;
    };
    // The order matters. The other object moves while it is still unrelated to the child, which
    // must leave the stamp alone; once it is the child's parent, in the case after it, the same
    // move would have to show.
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"the same position again", [&] { child.transform().setLocalPosition(child.transform().localPosition()); }, false},
        {"its own position", [&] { child.transform().setLocalPosition({1, 2, 0}); }, true},
        {"its scale", [&] { child.transform().setLocalScale({2, 2, 1}); }, true},
        {"its parent's rotation", [&] { parent.transform().setLocalEulerAngles({0, 0, 30}); }, true},
        {"the grandparent's position", [&] { grand.transform().setPosition({5, 0, 0}); }, true},
        {"a turn about a point", [&] { child.transform().rotateAround({}, {0, 0, 1}, 10); }, true},
        {"another object", [&] { other.transform().setLocalPosition({3, 3, 0}); }, false},
        {"a new parent", [&] { child.transform().setParent(&other.transform()); }, true},
    };
    for (const Case& c : cases) {
        // Only inequality with the stamp read just before is checked, so the test relies on no
        // particular step or direction of the stamp.
        std::uint64_t before = child.transform().changeStamp();
        c.make();
        EXPECT_EQ(child.transform().changeStamp() != before, c.moves) << c.change;
    }
}

// A transform keeps its world frame until it or a parent changes. After each kind of change at
// or above it, an object read before every change answers with the same bits as a copy of its
// chain built afresh in that state, whose frames were never kept.
TEST_F(TransformFixture, KeptWorldFramesAnswerAsOnesWorkedOutAfresh) {
    GameObject& grand = scene.create("G");
    GameObject& parent = scene.create("P", &grand);
    GameObject& child = scene.create("C", &parent);
    GameObject& other = scene.create("O");
    grand.transform().setLocalEulerAngles({0, 0, 17});
    parent.transform().setLocalScale({0.5f, -2, 1});
    parent.transform().setLocalPosition({1.25f, -3, 0.5f});
    child.transform().setLocalPosition({0.3f, 0.7f, 2});
    other.transform().setLocalEulerAngles({0, 0, -41});
    // Rebuilds the chain from the leaf's local values alone, so no kept frame can leak into the
    // copy. The return type is spelled out because a plain lambda would deduce a value and copy
    // the transform.
    auto fresh = [&](const Transform& leaf) -> const Transform& {
        std::vector<const Transform*> chain;
        // Inserting at the front puts the root first, since each copy needs its parent's copy to
        // exist already. The first one is created with a null parent and becomes a root.
        for (const Transform* t = &leaf; t; t = t->parent()) chain.insert(chain.begin(), t);
        GameObject* made = nullptr;
        for (const Transform* t : chain) {
            made = &scene.create("copy", made);
            made->transform().setLocalPosition(t->localPosition());
            made->transform().setLocalEulerAngles(t->localEulerAngles());
            made->transform().setLocalScale(t->localScale());
        }
        return made->transform();
    };
    struct Case {
        const char* change;
        std::function<void()> make;
    };
    // After the child changes parent, moves of the new parent must reach it and moves of the old
    // one must not, so both are tried. The cases build on each other and cannot be reordered
    // freely.
    const Case cases[] = {
        {"nothing", [] {}},
        {"the grandparent's position", [&] { grand.transform().setPosition({5, -1, 3}); }},
        {"the parent's rotation", [&] { parent.transform().setLocalEulerAngles({0, 0, 30}); }},
        {"the grandparent's scale", [&] { grand.transform().setLocalScale({3, 0.25f, 1}); }},
        {"its own position", [&] { child.transform().setLocalPosition({-1, 2, 0}); }},
        {"a turn about a point", [&] { parent.transform().rotateAround({1, 1, 0}, {0, 0, -1}, 12); }},
        {"a new parent", [&] { child.transform().setParent(&other.transform()); }},
        {"the new parent's position", [&] { other.transform().setLocalPosition({-4, 8, 1}); }},
        {"the old parent's position", [&] { parent.transform().setLocalPosition({9, 9, 9}); }},
        {"no parent", [&] { child.transform().setParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        (void)child.transform().position();  // the frames up the chain are kept from here
        c.make();
        // The copy is made after the change, from the locals as they stand now. It thus needs no
        // expected numbers, whatever the change did to the child's local values.
        const Transform& copy = fresh(child.transform());
        Vec3 kept = child.transform().position(), afresh = copy.position();
        // Exact equality is meant here, not the tolerance used elsewhere: the same arithmetic on
        // the same local values must give the same bits.
        EXPECT_EQ(kept.x, afresh.x) << c.change;
        EXPECT_EQ(kept.y, afresh.y) << c.change;
        EXPECT_EQ(kept.z, afresh.z) << c.change;
        EXPECT_EQ(child.transform().rotation(), copy.rotation()) << c.change;
        // The matrix also shows scale and mirroring, which position and rotation alone would not
        // reveal.
        Affine m = child.transform().localToWorld(), n = copy.localToWorld();
        EXPECT_TRUE(m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty) << c.change;
    }
}

// A path names every level from the root down, and one unknown part makes the whole lookup null.
TEST_F(TransformFixture, FindByPathAndNoCycles) {
    GameObject& root = scene.create("Canvas");
    GameObject& panel = scene.create("Panel", &root);
    GameObject& label = scene.create("Label", &panel);
    EXPECT_EQ(scene.find("Canvas/Panel/Label"), &label);
    EXPECT_EQ(scene.find("Canvas/Nope"), nullptr);
    EXPECT_EQ(label.path(), "Canvas/Panel/Label");
    root.transform().setParent(&label.transform());  // refused: would make a cycle
    EXPECT_EQ(root.transform().parent(), nullptr);
}

// The child's own flag stays set while an ancestor is hidden. Showing the root again therefore
// brings the child back without anyone having to remember its state.
TEST_F(TransformFixture, HidingParentHidesChildren) {
    GameObject& root = scene.create("Root");
    GameObject& child = scene.create("Child", &root);
    root.setActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    root.setActive(true);
    EXPECT_TRUE(child.activeInHierarchy());
}

}  // namespace
}  // namespace zh
