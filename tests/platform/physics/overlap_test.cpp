// Circle and area probes against layer masks, with exact shapes.
#include <cmath>

#include "physics_fixture.h"

namespace zh::test {
namespace {

// Three shapes stand far apart along the x axis, so a small probe can meet one of them at most: a
// diamond on layer 3, a ball on layer 5 and a trigger coin on layer 3.
class Overlap : public PhysicsTest {
protected:
    void SetUp() override {
        // A 2 × 2 box turned 45°: a diamond reaching 1.414 along the axes, whose bounding box
        // also covers the empty corners around (1, 1).
        GameObject& diamond = box("diamond", {0, 0}, {2, 2});
        diamond.transform().setLocalEulerAngles({0, 0, 45});
        diamond.setLayer(3);
        circle("ball", {10, 0}, 1).setLayer(5);
        GameObject& coin = box("coin", {20, 0}, {1, 1});
        coin.get<BoxCollider>()->setTrigger(true);
        coin.setLayer(3);
    }
    // Layer n sets bit n, so layers 3 and 5 set 8 and 32. Layers must lie between 0 and 31, or the
    // shift is undefined.
    static LayerMask mask(std::initializer_list<int> layers) {
        LayerMask m;
        for (int layer : layers) m.bits |= 1u << layer;
        return m;
    }
};

TEST_F(Overlap, ProbesHitOnlyRealShapesOnMaskedLayers) {
    struct Case {
        const char* what;
        bool isCircle;
        Vec2 a;           // circle centre or first corner
        Vec2 b;           // second corner
        float radius;     // circle only
        LayerMask layers;
        bool hit;
    };
    // The diamond holds the points where |x| + |y| is at most 1.414. From (1, 1) its edge is (2 -
    // 1.414) / 1.414 = 0.41 away, so radius 0.2 misses and 0.5 hits. An area starting at (0.85,
    // 0.85) sums to 1.7 and stays outside, while (0.6, 0.6) sums to 1.2 and lies inside. The
    // ball's edge is at x = 11, which is 0.5 from the probes at 11.5. Flat and point areas are
    // valid probes; NaN and infinite ones hit nothing.
    const Case cases[] = {
        {"circle on the diamond", true, {0, 0}, {}, 0.1f, mask({3}), true},
        {"circle on the diamond, wrong layer", true, {0, 0}, {}, 0.1f, mask({5}), false},
        {"circle on the diamond, several layers", true, {0, 0}, {}, 0.1f, mask({1, 3, 5}), true},
        {"circle on the diamond, no layers", true, {0, 0}, {}, 0.1f, mask({}), false},
        {"circle in the diamond's empty bounding corner", true, {1, 1}, {}, 0.2f, mask({3}), false},
        {"circle reaching the diamond's edge", true, {1, 1}, {}, 0.5f, mask({3}), true},
        {"circle just short of the diamond's tip", true, {1.8f, 0}, {}, 0.3f, mask({3}), false},
        {"circle touching the ball", true, {11.5f, 0}, {}, 0.6f, mask({5}), true},
        {"circle short of the ball", true, {11.5f, 0}, {}, 0.4f, mask({5}), false},
        {"area in the diamond's empty bounding corner", false, {0.85f, 0.85f}, {1.3f, 1.3f}, 0, mask({3}), false},
        {"area over the diamond's corner", false, {0.6f, 0.6f}, {1.3f, 1.3f}, 0, mask({3}), true},
        {"area, corners in reverse order", false, {1.3f, 1.3f}, {0.6f, 0.6f}, 0, mask({3}), true},
        {"area, the other diagonal's corners", false, {0.6f, 1.3f}, {1.3f, 0.6f}, 0, mask({3}), true},
        {"area beside the ball's bounds only", false, {10.8f, 0.8f}, {11.5f, 1.5f}, 0, mask({5}), false},
        {"area across the ball", false, {9, -0.1f}, {12, 0.1f}, 0, mask({5}), true},
        {"area on the ball, wrong layer", false, {9, -0.1f}, {12, 0.1f}, 0, mask({3}), false},
        {"flat area (both corners at one height) across the ball", false, {9, 0}, {12, 0}, 0, mask({5}), true},
        {"point area inside the ball", false, {10.2f, 0.2f}, {10.2f, 0.2f}, 0, mask({5}), true},
        {"circle on the trigger coin", true, {20, 0}, {}, 0.1f, mask({3}), true},
        {"area on the trigger coin", false, {19.9f, -0.1f}, {20.1f, 0.1f}, 0, mask({3}), true},
        {"circle with a NaN centre", true, {NAN, 0}, {}, 0.1f, mask({3}), false},
        {"area with an infinite corner", false, {0, 0}, {INFINITY, 1}, 0, mask({3}), false},
    };
    std::vector<GameObject*> hits;
    for (const Case& c : cases) {
        bool any = c.isCircle ? physics().overlapCircle(c.a, c.radius, c.layers)
                              : physics().overlapArea(c.a, c.b, c.layers);
        // The listing query must agree with the yes-or-no query. The vector is shared by all
        // cases, so a result left from an earlier case would show up as a wrong count.
        std::size_t count = c.isCircle ? physics().overlapCircleAll(c.a, c.radius, c.layers, hits)
                                       : physics().overlapAreaAll(c.a, c.b, c.layers, hits);
        EXPECT_EQ(any, c.hit) << c.what;
        EXPECT_EQ(count, c.hit ? 1u : 0u) << c.what;
    }
}

// The joint probe answers for each of its two probes what that probe's own query answers, in
// every pairing: near and far apart, hits and misses, shapes whose bounds alone reach the probe,
// masks that take nothing, nonsense numbers, and with triggers counted and not.
TEST_F(Overlap, CircleAndAreaAtOnceAnswerAsTheirOwnQueries) {
    struct Circle {
        Vec2 centre;
        float radius;
        LayerMask layers;
    };
    struct Area {
        Vec2 a, b;
        LayerMask layers;
    };
    // These repeat telling rows of the table above: hits, near misses, the trigger, an empty mask
    // and a NaN centre.
    const Circle circles[] = {{{0, 0}, 0.1f, mask({3})},      {{1, 1}, 0.2f, mask({3})},  {{1, 1}, 0.5f, mask({3})},
                              {{11.5f, 0}, 0.6f, mask({5})},  {{11.5f, 0}, 0.4f, mask({5})}, {{20, 0}, 0.1f, mask({3})},
                              {{0, 0}, 0.1f, mask({})},       {{NAN, 0}, 0.1f, mask({3})}};
    // The area from (-2, -2) to (22, 2) spans all three shapes, so it overlaps whatever the circle
    // probe hits and still finds solid shapes when triggers are off.
    const Area areas[] = {{{0.85f, 0.85f}, {1.3f, 1.3f}, mask({3})}, {{0.6f, 0.6f}, {1.3f, 1.3f}, mask({3})},
                          {{9, -0.1f}, {12, 0.1f}, mask({5})},       {{9, -0.1f}, {12, 0.1f}, mask({3})},
                          {{19.9f, -0.1f}, {20.1f, 0.1f}, mask({3})}, {{-2, -2}, {22, 2}, mask({3, 5})},
                          {{0, 0}, {INFINITY, 1}, mask({3})},         {{0.6f, 0.6f}, {1.3f, 1.3f}, mask({})}};
    int hitsSeen = 0;
    for (bool triggers : {true, false}) {
        physics().setQueriesHitTriggers(triggers);
        for (const Circle& c : circles)
            for (const Area& a : areas) {
                // Each half has its own mask, so a hit by one probe must not be credited to the
                // other when their layers differ.
                auto both = physics().overlapCircleAndArea(c.centre, c.radius, c.layers, a.a, a.b, a.layers);
                bool circle = physics().overlapCircle(c.centre, c.radius, c.layers);
                bool area = physics().overlapArea(a.a, a.b, a.layers);
                EXPECT_EQ(both.circle, circle) << "circle at " << c.centre.x << "," << c.centre.y << " r " << c.radius;
                EXPECT_EQ(both.area, area) << "area " << a.a.x << "," << a.a.y << " to " << a.b.x << "," << a.b.y;
                hitsSeen += circle + area;
            }
    }
    // If every query missed, all the comparisons above would pass while proving nothing. With
    // triggers on, four circles and four areas hit, and without them three of each, which over
    // eight partners apiece makes 64 + 48 = 112.
    EXPECT_GT(hitsSeen, 0);
}

// The coin is the only trigger. Once triggers are off its probe misses, while the solid diamond on
// the same layer is still found.
TEST_F(Overlap, TriggersCountUnlessSwitchedOff) {
    EXPECT_TRUE(physics().queriesHitTriggers());
    physics().setQueriesHitTriggers(false);
    EXPECT_FALSE(physics().overlapCircle({20, 0}, 0.1f, mask({3})));
    EXPECT_TRUE(physics().overlapCircle({0, 0}, 0.1f, mask({3})));
}

// The twin's box and circle both overlap the area, so a list of colliders rather than of objects
// would hold it twice. The four expected are the diamond, ball, coin and twin.
TEST_F(Overlap, AllVariantListsEachObjectOnce) {
    GameObject& twin = box("twin", {5, 0}, {1, 1});
    twin.add<CircleCollider>().setRadius(0.7f);
    twin.setLayer(3);
    std::vector<GameObject*> hits;
    hits.reserve(8);
    EXPECT_EQ(physics().overlapAreaAll({-2, -2}, {22, 2}, mask({3, 5}), hits), 4u);
    EXPECT_EQ(std::count(hits.begin(), hits.end(), &twin), 1);
    // The vector still holds four objects when it is passed again, and must come back with the
    // ball alone.
    EXPECT_EQ(physics().overlapAreaAll({-2, -2}, {22, 2}, mask({5}), hits), 1u) << "cleared first";
    EXPECT_EQ(hits[0]->name(), "ball");
}

// No step runs in this test, so every change has to reach the queries by itself or through the
// explicit sync.
TEST_F(Overlap, HiddenOrMovedCollidersFollowAtOnce) {
    GameObject& diamond = *scene.find("diamond");
    diamond.setActive(false);
    EXPECT_FALSE(physics().overlapCircle({0, 0}, 0.1f, mask({3})));
    diamond.setActive(true);
    EXPECT_TRUE(physics().overlapCircle({0, 0}, 0.1f, mask({3})));
    diamond.setLayer(7);  // the layer is read when the query runs
    EXPECT_FALSE(physics().overlapCircle({0, 0}, 0.1f, mask({3})));
    EXPECT_TRUE(physics().overlapCircle({0, 0}, 0.1f, mask({7})));
    // A new collider counts before any step, and one moved by code after the next sync.
    circle("late", {30, 0}, 1).setLayer(3);
    EXPECT_TRUE(physics().overlapCircle({30, 0}, 0.1f, mask({3})));
    scene.find("late")->transform().setPosition({40, 0, 0});
    physics().syncTransforms();
    // Both places are probed, since a shape left behind at the old one would go unnoticed if only
    // the new one were checked.
    EXPECT_FALSE(physics().overlapCircle({30, 0}, 0.1f, mask({3})));
    EXPECT_TRUE(physics().overlapCircle({40, 0}, 0.1f, mask({3})));
}

// The arm's collider belongs to the parent's body, so hiding the arm must take out that one shape
// and leave the body and its own box. The arm spans x from 51.5 to 52.5, so the probes at 50 and
// 52 tell the two shapes apart.
TEST_F(Overlap, HiddenChildColliderLeavesItsParentsBody) {
    GameObject& parent = scene.create("parent");
    parent.transform().setPosition({50, 0, 0});
    parent.add<RigidBody>().setType(kinematic);
    parent.add<BoxCollider>();
    GameObject& arm = box("arm", {52, 0}, {1, 1}, nullptr, &parent);
    // Neither object was given a layer, so both are looked for on layer 0.
    EXPECT_TRUE(physics().overlapCircle({52, 0}, 0.1f, mask({0})));
    arm.setActive(false);
    EXPECT_FALSE(physics().overlapCircle({52, 0}, 0.1f, mask({0})));
    EXPECT_TRUE(physics().overlapCircle({50, 0}, 0.1f, mask({0})));
    arm.setActive(true);
    EXPECT_TRUE(physics().overlapCircle({52, 0}, 0.1f, mask({0})));
}

}  // namespace
}  // namespace zh::test
