/*
 * Checks how the main camera of an engine is chosen and how a camera turns its size and position
 * into view extents and screen points. The choice is tested with cameras put in short-lived
 * scenes, so each lookup sees just the ones its case set up. The geometry tests put one camera in
 * the fixture's scene and compare its results with numbers worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/render.h"
#include "render_fixture.h"

namespace zh {
namespace {

struct CameraTest : testing::Test, test::RenderFixture {
    Camera& addCamera(const char* name, const char* tag, bool active) {
        GameObject& o = scene.create(name);
        o.setTag(tag);
        Camera& c = o.add<Camera>();
        // Switched off only after the camera is added, so an inactive case has a camera that was
        // once on an active object.
        o.setActive(active);
        return c;
    }
};

TEST_F(CameraTest, MainCameraPrefersTheFirstActiveTaggedOneThenAnyActiveOne) {
    struct Case {
        const char* label;
        std::vector<std::tuple<const char*, const char*, bool>> cameras;  // name, tag, active
        const char* expected;  // nullptr: no main camera
    };
    const Case cases[] = {
        {"none", {}, nullptr},
        {"only untagged", {{"a", "Untagged", true}, {"b", "Untagged", true}}, "a"},
        {"tagged wins over earlier untagged", {{"a", "Untagged", true}, {"b", "MainCamera", true}}, "b"},
        {"first of two tagged", {{"a", "MainCamera", true}, {"b", "MainCamera", true}}, "a"},
        {"inactive tagged is skipped", {{"a", "MainCamera", false}, {"b", "Untagged", true}}, "b"},
        {"all inactive", {{"a", "MainCamera", false}}, nullptr},
    };
    for (const Case& c : cases) {
        // Destroyed at the end of each pass, taking its cameras with it; otherwise a camera from
        // one case could be found in the next.
        Scene local(engine, c.label);
        for (auto [name, tag, active] : c.cameras) {
            GameObject& o = local.create(name);
            o.setTag(tag);
            o.add<Camera>();
            o.setActive(active);
        }
        Camera* found = Camera::main(engine);
        if (!c.expected) {
            EXPECT_EQ(found, nullptr) << c.label;
        } else {
            // Ends the test on null, before the next line dereferences it.
            ASSERT_NE(found, nullptr) << c.label;
            EXPECT_EQ(found->gameObject().name(), c.expected) << c.label;
        }
    }
}

TEST_F(CameraTest, AGoneCameraIsNoLongerFoundAndOtherEnginesAreIgnored) {
    {
        Scene doomed(engine, "Doomed");
        doomed.create("cam").add<Camera>();
        EXPECT_NE(Camera::main(engine), nullptr);
    }
    EXPECT_EQ(Camera::main(engine), nullptr);  // under ASan a dangling entry would fault here

    Engine other{{.sound = false, .seed = 2}};
    Scene elsewhere(other, "Elsewhere");
    elsewhere.create("cam").add<Camera>();
    // The first engine has no camera left, so a result here could only come from the other engine.
    EXPECT_EQ(Camera::main(engine), nullptr);
    EXPECT_NE(Camera::main(other), nullptr);
}

TEST_F(CameraTest, AspectAndExtentFollowTheScreen) {
    Camera& camera = addCamera("cam", "MainCamera", true);
    camera.orthographicSize = 4.5f;
    engine.screen().width = 1600;
    engine.screen().height = 900;
    EXPECT_FLOAT_EQ(camera.aspect(), 16.0f / 9);
    EXPECT_FLOAT_EQ(camera.halfExtent().x, 8.0f);
    EXPECT_FLOAT_EQ(camera.halfExtent().y, 4.5f);

    // A device turning to 4:3: holding the half-width means raising the size by (16/9)/(4/3).
    float halfWidth = camera.halfExtent().x;
    engine.screen().width = 1200;
    // The half-width of 8 over the new aspect of 4/3 gives a size of 6, and 6 * 4/3 is 8 again.
    camera.orthographicSize = halfWidth / camera.aspect();
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.5f * (16.0f / 9) / (4.0f / 3));
    EXPECT_FLOAT_EQ(camera.halfExtent().x, halfWidth);
}

TEST_F(CameraTest, WorldAndScreenPointsMapBothWays) {
    Camera& camera = addCamera("cam", "MainCamera", true);
    camera.orthographicSize = 5;
    camera.transform().setPosition({10, 2, -10});
    struct Case {
        Vec2 world;
        Vec2 screen;
    };
    // 1000 x 500 pixels: 50 pixels per world unit, the camera's position at the centre.
    const Case cases[] = {{{10, 2}, {500, 250}}, {{0, -3}, {0, 0}}, {{20, 7}, {1000, 500}}, {{11, 2.5f}, {550, 275}}};
    // For example, {11, 2.5} lies 1 right of and 0.5 above the camera, so 500 + 50 and 250 + 25
    // pixels. Screen y grows upwards from the lower edge.
    for (const Case& c : cases) {
        Vec2 s = camera.worldToScreen(c.world, 1000, 500);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
        Vec2 w = camera.screenToWorld(c.screen, 1000, 500);
        // An absolute tolerance, since one expected x is 0, where a relative comparison would
        // reject the slightest rounding.
        EXPECT_NEAR(w.x, c.world.x, 1e-4);
        EXPECT_NEAR(w.y, c.world.y, 1e-4);
    }
}

}  // namespace
}  // namespace zh
