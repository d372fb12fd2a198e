// CreateObj fills a container from a scene file's image template, one image per sprite, in order.
#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "game/level/create_obj.h"
#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/platform_types.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/platform/content/content_folder.h"

namespace zh::game::testing {
namespace {

// Writes a scene file whose CreateObj names an image template, loads it through the real content
// library and checks the children that appear under Canvas/Row. sceneWith puts the given name into
// the PP field: "Look" is the one template the file defines, so a different name finds none. The
// text lives in a static string, so the returned pointer outlasts the call, but only until the
// next call rebuilds the string.
const char* sceneWith(const char* templateName) {
    static std::string text;
    text = std::string(R"({
  "templates": {"Look": {"components": [{"type": "RectTransform", "anchoredPosition": [5, 7]}, {"type": "Image"}]}},
  "objects": [
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [{"name": "Row", "components": [{"type": "RectTransform"}]}]},
    {"name": "Filler", "components": [{"type": "CreateObj", "PP": ")") +
           templateName + R"(", "parent": "Canvas/Row",
      "temp": [{"sprite": "flag_blue"}, {"sprite": "flag_pumpkin"}, {"sprite": "character_alien_idle0"}]}]}
  ]
})";
    return text.c_str();
}

TEST(CreateObj, MakesOneImagePerSpriteUnderTheParentInListOrder) {
    struct Case {
        const char* templateName;
        std::vector<std::string> sprites;  // of the children made, in order
    };
    // The second case lists the same three sprites but names a template the file lacks: the scene
    // must still load, with no child made.
    for (const Case& c : {Case{"Look", {"flag_blue", "flag_pumpkin", "character_alien_idle0"}}, Case{"NoSuchTemplate", {}}}) {
        SCOPED_TRACE(c.templateName);
        zh::testing::ContentFolder folder;
        folder.writeBuildOrder({{"Start Scene", "start.json"}});
        folder.write("scenes/start.json", sceneWith(c.templateName));
        Registry registry;
        registerPlatformTypes(registry);
        registerGameTypes(registry);
        auto content = std::make_unique<ContentLibrary>(folder.path(), registry);
        std::string error;
        ASSERT_TRUE(content->open(error)) << error;
        // Declared after content so that it is destroyed first: locals go in reverse order, and
        // this world's scenes were built by content.
        RunWorld world;
        content->attach(world.engine);
        ASSERT_TRUE(world.engine.scenes().loadNow("Start Scene")) << world.engine.scenes().lastError();
        world.frames(1);
        GameObject* row = world.engine.scenes().find("Canvas/Row");
        ASSERT_NE(row, nullptr);
        std::vector<std::string> made;
        for (Transform* child : row->transform().children()) {
            EXPECT_TRUE(child->gameObject().activeSelf());
            EXPECT_EQ(child->gameObject().get<RectTransform>()->anchoredPosition, (Vec2{5, 7})) << "its own placement";
            made.push_back(child->gameObject().get<Image>()->sprite);
        }
        // Comparing whole lists checks number and order at once; with the missing template the
        // loop above never runs and both lists are empty.
        EXPECT_EQ(made, c.sprites);
    }
}

}  // namespace
}  // namespace zh::game::testing
