/*
 * Raises a notice over a small menu scene, reads its text, and checks that the menu button is
 * blocked while the box stands and free again after OK. It uses an engine without sound and steps
 * the frames by hand, one before the first checks and one after the click.
 */
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/ui/notice.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace zh {
namespace {

TEST(Notice, ShowsTheMessageOverTheSceneUntilOkIsTapped) {
    Engine engine({.sound = false, .seed = 1});
    engine.scenes().setBuildOrder({"Menu"});
    // The outer function hands out a builder for a scene name, here the same one for any name; the
    // inner one fills the scene and returns true for success.
    engine.scenes().setBuilders([](const std::string&) -> SceneManager::Builder {
        return [](Scene& scene, std::string&) {
            GameObject& canvas = scene.create("Canvas");
            canvas.add<Canvas>();
            GameObject& play = scene.create("Play", &canvas);
            play.add<RectTransform>().sizeDelta = {400, 200};
            play.add<Image>();
            play.add<Button>();
            return true;
        };
    });
    ASSERT_TRUE(engine.scenes().loadNow("Menu"));
    Scene& scene = *engine.scenes().active();
    showNotice(scene, "Your save was damaged; the last good copy came back.");
    engine.frame(1.0f / 60);
    EXPECT_EQ(scene.find("Notice/Shade/Panel/Message")->get<Text>()->text(),
              "Your save was damaged; the last good copy came back.");
    Button& play = *scene.find("Canvas/Play")->get<Button>();
    EXPECT_NE(engine.ui().blockedReason(play).find("covered by Notice"), std::string::npos)
        << "the box takes every touch while it stands";
    ASSERT_TRUE(engine.ui().click(*scene.find("Notice/Shade/Panel/OK")->get<Button>()));
    engine.frame(1.0f / 60);
    EXPECT_EQ(scene.find("Notice"), nullptr) << "closed and gone";
    EXPECT_EQ(engine.ui().blockedReason(play), "");
}

}  // namespace
}  // namespace zh
