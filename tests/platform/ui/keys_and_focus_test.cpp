// Keys and the keyboard focus: a key acts on the control in front only and once per press, and
// the arrows steer a focus that Enter presses, out of the way while a joystick steers play.
#include <gtest/gtest.h>

#include "platform/ui/ui.h"
#include "ui_fixture.h"

namespace zh::test {
namespace {

struct KeyFixture : UiFixture, ::testing::Test {
    void press(Key key) {
        engine.input().pressKey(key);
        frame();
        engine.input().releaseKey(key);
        frame();
    }
};

// Escape opens the pause panel and, pressed again, closes it: the press that shows Resume must
// not also reach it in the same frame.
TEST_F(KeyFixture, OnePressActsOnceEvenOnAControlItShows) {
    int paused = 0, resumed = 0;
    Button& pause = button("Pause", {800, 450}, {120, 120}, paused);
    pause.keys = "escape";
    GameObject& panel = place("Panel", {.size = {1920, 1080}});
    panel.add<Image>();
    Button& resume = button("Resume", {0, 0}, {400, 140}, resumed, &panel);
    resume.keys = "enter escape";
    panel.setActive(false);
    pause.onClick.add([&] { panel.setActive(true); });
    resume.onClick.add([&] { panel.setActive(false); });
    frame();
    press(Key::escape);
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 0);
    EXPECT_TRUE(panel.activeSelf());
    press(Key::escape);  // the panel covers the pause button now
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(KeyFixture, AKeyReachesTheBoxInFrontNotTheMenuBehindIt) {
    int menu = 0, ok = 0;
    button("Menu Play", {0, 0}, {400, 140}, menu).keys = "enter";
    GameObject& box = place("Box", {.size = {1920, 1080}});
    box.add<Image>();
    button("OK", {0, -200}, {300, 120}, ok, &box).keys = "enter escape";
    frame();
    press(Key::enter);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(menu, 0);
}

TEST_F(KeyFixture, ArrowsShowAndMoveTheFocusAndEnterPressesIt) {
    int left = 0, middle = 0, right = 0, below = 0;
    Button& a = button("Left", {-500, 200}, {300, 140}, left);
    Button& b = button("Middle", {0, 200}, {300, 140}, middle);
    button("Right", {500, 200}, {300, 140}, right);
    Button& d = button("Below", {0, -200}, {300, 140}, below);
    frame();
    EXPECT_EQ(ui().focus().shown(), nullptr);  // nothing shows before a key is used
    press(Key::right);
    EXPECT_EQ(ui().focus().shown(), &a);  // the first arrow shows the first button in reading order
    press(Key::right);
    EXPECT_EQ(ui().focus().shown(), &b);
    press(Key::down);
    EXPECT_EQ(ui().focus().shown(), &d);
    press(Key::up);
    press(Key::enter);
    EXPECT_EQ(middle, 1);
    EXPECT_EQ(left + right + below, 0);
    tap({100, 100});  // a touch elsewhere hides the focus again
    EXPECT_EQ(ui().focus().shown(), nullptr);
    press(Key::down);
    press(Key::down);
    ASSERT_EQ(ui().focus().shown(), &d);
    d.gameObject().destroy();  // a focused button that goes is let go of: the next arrow starts afresh
    frame();
    EXPECT_EQ(ui().focus().shown(), nullptr);
    press(Key::down);
    EXPECT_EQ(ui().focus().shown(), &a);
}

TEST_F(KeyFixture, WhileAJoystickIsShownTheArrowsSteerPlayNotTheFocus) {
    int clicks = 0;
    button("Jump", {600, -300}, {200, 200}, clicks);
    GameObject& stick = place("Joystick", {.position = {-600, -300}, .size = {300, 300}});
    stick.add<Joystick>();
    frame();
    press(Key::right);
    press(Key::enter);
    EXPECT_EQ(ui().focus().shown(), nullptr);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace zh::test
