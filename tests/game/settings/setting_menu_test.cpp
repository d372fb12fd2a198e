// The settings screen's handlers: the resolution list as the display offers it (and its mended
// filling), choices applied to the engine at once, and indexes outside the lists ignored.
#include "game/settings/setting_menu.h"

#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "platform/audio/audio.h"

namespace zh::game::testing {
namespace {

struct Settings : ::testing::Test {
    RunWorld world;
    Dropdown* list = nullptr;
    SettingMenu* menu = nullptr;

    ~Settings() override { setScreenResolutions({}); }

    // A panel whose list already holds an option from the scene, on a screen of `w` x `h`.
    void open(std::vector<Resolution> modes, int w = 1280, int h = 720) {
        setScreenResolutions(std::move(modes));
        world.engine.input().setScreenSize(w, h);
        world.frames(1);
        GameObject& dropdown = world.object("Resolution");
        list = &dropdown.add<Dropdown>();
        list->options = {{"from the scene"}};
        world.scene().wake(dropdown);
        GameObject& hint = world.object("Hint");
        GameObject& panel = world.object("Settings");
        menu = &panel.add<SettingMenu>();
        menu->resolutionsDropdown = dropdown.getRef<Dropdown>();
        menu->resolutionsHint = hint.ref();
        world.scene().wake(panel);
        world.frames(1);
    }
    std::vector<std::string> offered() const {
        std::vector<std::string> texts;
        for (const auto& o : list->options) texts.push_back(o.text);
        return texts;
    }
};

TEST_F(Settings, TheListOffersTheModesAndSelectsTheScreensLastMatch) {
    using Texts = std::vector<std::string>;
    const struct {
        std::vector<Resolution> modes;
        Texts texts;
        int selected;
    } cases[] = {
        {{{800, 600, 60}, {1280, 720, 60}, {1920, 1080, 60}}, {"800x600", "1280x720", "1920x1080"}, 1},
        {{{1280, 720, 60}, {1280, 720, 144}, {800, 600, 60}}, {"1280x720", "1280x720", "800x600"}, 1},
        {{{800, 600, 60}, {1024, 768, 60}}, {"800x600", "1024x768"}, 0},
    };
    for (const auto& c : cases) {
        open(c.modes);
        EXPECT_EQ(offered(), c.texts);  // cleared before filling: the scene's option is gone
        EXPECT_EQ(list->value(), c.selected);
        EXPECT_TRUE(list->interactable);
        EXPECT_FALSE(world.scene().find("Hint")->activeSelf());
    }
}

TEST_F(Settings, WithoutDisplayModesTheListIsDisabledWithItsHint) {
    open({});
    EXPECT_TRUE(offered().empty());
    EXPECT_FALSE(list->interactable);
    EXPECT_TRUE(world.scene().find("Hint")->activeSelf());
    menu->SetResolution(0);  // ignored, as every index is outside the empty list
    EXPECT_EQ(world.engine.screen().width, 1280);
}

TEST_F(Settings, ChoicesApplyAtOnceAndIndexesOutsideTheListsAreIgnored) {
    open({{800, 600, 60}, {1920, 1080, 60}});
    Screen& screen = world.engine.screen();
    menu->SetFullScreen(true);
    EXPECT_TRUE(screen.fullScreen);
    menu->SetResolution(1);
    EXPECT_EQ(screen.width, 1920);
    EXPECT_EQ(screen.height, 1080);
    EXPECT_TRUE(screen.fullScreen);  // kept
    for (int outside : {-1, 2, 1000}) {
        menu->SetResolution(outside);
        EXPECT_EQ(screen.width, 1920) << outside;
    }
    menu->SetQuality(0);
    EXPECT_EQ(screen.qualityLevel, 0);
    for (int outside : {-1, Screen::highestQuality + 1}) {
        menu->SetQuality(outside);
        EXPECT_EQ(screen.qualityLevel, 0) << outside;
    }
    menu->SetVolume(-12.5f);
    float volume = 0;
    ASSERT_TRUE(world.engine.audio().mixer().getFloat("Volume", volume));
    EXPECT_EQ(volume, -12.5f);
}

}  // namespace
}  // namespace zh::game::testing
