/*
 * Checks when a sprite counts as visible and which fields the render components declare, without
 * drawing anything. Visibility is tried on a parent and child pair, while the declared fields are
 * collected from components that the registry creates by name.
 */
#include <gtest/gtest.h>

#include "platform/content/registry.h"
#include "platform/engine/platform_types.h"
#include "platform/render/render.h"
#include "render_fixture.h"

namespace zh {
namespace {

struct SpriteRendererTest : testing::Test, test::RenderFixture {};

TEST_F(SpriteRendererTest, VisibleFollowsEnabledSpriteAndTheActiveHierarchy) {
    struct Case {
        bool enabled;
        const char* sprite;
        bool selfActive;
        bool parentActive;
        bool visible;
    };
    const Case cases[] = {
        {true, "coin_spin0", true, true, true},   {false, "coin_spin0", true, true, false},
        {true, "", true, true, false},            {true, "coin_spin0", false, true, false},
        {true, "coin_spin0", true, false, false},
    };
    // Each case adds a fresh pair to the same scene, so state set by one case can't reach the
    // next.
    for (const Case& c : cases) {
        GameObject& parent = scene.create("parent");
        GameObject& child = scene.create("child", &parent);
        auto& r = child.add<SpriteRenderer>();
        r.enabled = c.enabled;
        r.sprite = c.sprite;
        child.setActive(c.selfActive);
        parent.setActive(c.parentActive);
        EXPECT_EQ(r.visible(), c.visible) << c.enabled << " '" << c.sprite << "' " << c.selfActive << c.parentActive;
        parent.setActive(true);
        child.setActive(true);
        // With both objects active again, only the enabled flag and a non-empty sprite name
        // decide.
        EXPECT_EQ(r.visible(), c.enabled && *c.sprite) << "shown again";
    }
}

TEST(RenderTypes, AreRegisteredUnderTheirSceneNamesWithTheirFields) {
    Registry registry;
    registerPlatformTypes(registry);
    struct Case {
        const char* type;
        std::vector<std::string> fields;
    };
    const Case cases[] = {
        {"Camera", {"orthographicSize", "backgroundColor"}},
        {"SpriteRenderer", {"sprite", "sortingOrder", "color", "flipX", "flipY", "enabled", "size", "tiled"}},
        {"Animator", {"controller"}},
    };
    for (const Case& c : cases) {
        auto component = registry.create(c.type);
        ASSERT_NE(component, nullptr) << c.type;
        EXPECT_EQ(component->typeName(), c.type);
        // Made anew for each type, because the collected names pile up.
        test::FieldNames names;
        component->describe(names);
        // Compares the order as well as the names, so a field added, removed or moved in
        // describe() fails here.
        EXPECT_EQ(names.names, c.fields) << c.type;
    }
}

}  // namespace
}  // namespace zh
