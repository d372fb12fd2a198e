/*
 * Covers which widget a touch reaches, what counts as a click, and how held controls are let go.
 * Touches and keys go into the engine's input and are acted on when a frame runs; a click needs
 * the same finger to go down and up on one button. Two tables of small lambdas hold the stacking
 * and gesture cases, and a new fixture for each case keeps fingers and widgets from carrying over.
 * The later tests add script clicks, the keyboard and a scene destroyed in mid-touch.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ui_fixture.h"

namespace zh::test {
namespace {

// The middle of a 1920x1080 screen, where a widget placed with default anchors and position
// stands.
constexpr Vec2 centre{960, 540};

// Two buttons on the same spot: `lower` built first, then whatever the case puts over it.
struct StackCase {
    const char* name;
    // Runs with the lower button already in place. A case that adds no second button leaves
    // upperClicks at 0.
    std::function<void(UiFixture&, Button& lower, int& upperClicks)> build;
    int lowerClicks, upperClicks;
};

const StackCase stackCases[] = {
    {"a later sibling is on top",
     [](UiFixture& ui, Button&, int& upper) { ui.button("Upper", {}, {100, 100}, upper); }, 0, 1},
    {"a child is over its parent",
     [](UiFixture& ui, Button& lower, int& upper) { ui.button("Child", {}, {50, 50}, upper, &lower.gameObject()); },
     0, 1},
    {"a higher canvas wins over a later object",
     [](UiFixture& ui, Button& lower, int& upper) {
         // The other canvas is created later, yet its order of 1 is below 2, so canvas order
         // outranks creation order.
         ui.canvas.sortOrder = 2;  // the lower button's canvas
         GameObject& other = ui.scene.create("Other");
         other.add<Canvas>().sortOrder = 1;
         ui.button("Upper", {}, {100, 100}, upper, &other);
         (void)lower;
     },
     1, 0},
    {"a panel image swallows the touch",
     [](UiFixture& ui, Button&, int&) { ui.place("Panel", {.size = {500, 500}}).add<Image>(); }, 0, 0},
    {"an image that is no raycast target lets it through",
     [](UiFixture& ui, Button&, int&) { ui.place("Glow", {.size = {500, 500}}).add<Image>().raycastTarget = false; },
     1, 0},
    {"a hidden button on top takes nothing",
     [](UiFixture& ui, Button&, int& upper) { ui.button("Upper", {}, {100, 100}, upper).gameObject().setActive(false); },
     1, 0},
    {"a non-interactable button on top takes nothing",
     [](UiFixture& ui, Button&, int& upper) { ui.button("Upper", {}, {100, 100}, upper).interactable = false; }, 1, 0},
    {"a non-interactable button's own image still swallows",
     [](UiFixture& ui, Button&, int& upper) {
         Button& b = ui.button("Upper", {}, {100, 100}, upper);
         b.interactable = false;
         // The image is a widget of its own on the same object. The touch passes over the disabled
         // button, but the image still stops it from reaching the lower one.
         b.gameObject().add<Image>();
     },
     0, 0},
    {"an icon inside a button passes the touch to it",
     [](UiFixture& ui, Button& lower, int&) { ui.place("Icon", {.size = {40, 40}}, &lower.gameObject()).add<Image>(); },
     1, 0},
    {"a hidden canvas takes nothing",
     [](UiFixture& ui, Button& lower, int& upper) {
         GameObject& other = ui.scene.create("Other");
         other.add<Canvas>().sortOrder = 3;
         ui.button("Upper", {}, {100, 100}, upper, &other);
         // The canvas object is switched off while its button stays active itself, so whether a
         // widget is shown has to depend on its parents too.
         other.setActive(false);
         (void)lower;
     },
     1, 0},
};

TEST(HitTest, TheTopmostShownInteractableWidgetTakesTheTouch) {
    for (const auto& c : stackCases) {
        UiFixture ui;
        int lowerClicks = 0, upperClicks = 0;
        Button& lower = ui.button("Lower", {}, {100, 100}, lowerClicks);
        c.build(ui, lower, upperClicks);
        ui.tap(centre);
        EXPECT_EQ(lowerClicks, c.lowerClicks) << c.name;
        EXPECT_EQ(upperClicks, c.upperClicks) << c.name;
    }
}

// A button A at the centre and a button B to its right; each step is one frame.
struct Gesture {
    const char* name;
    std::function<void(UiFixture&, Button& a)> run;
    int aClicks, bClicks;
};

// B is placed 200 to the right of the centre, at x = 1160. Both buttons are 100 wide, so they span
// 910 to 1010 and 1110 to 1210 and do not meet.
constexpr Vec2 onA = centre, onB{1160, 540}, offBoth{100, 100};

const Gesture gestures[] = {
    {"down and up on it", [](UiFixture& ui, Button&) { ui.tap(onA); }, 1, 0},
    {"down and up within one frame",
     [](UiFixture& ui, Button&) {
         // Both events arrive before a frame runs. Looking just at the finger's state in that
         // frame would find nothing down and lose the tap, so the events themselves have to be
         // handled in order.
         ui.engine.input().touchDown(1, onA);
         ui.engine.input().touchUp(1);
         ui.frame();
     },
     1, 0},
    {"slid off and back before lifting",
     [](UiFixture& ui, Button&) { ui.down(1, onA), ui.move(1, offBoth), ui.move(1, onA), ui.up(1); }, 1, 0},
    {"down on one, up on the other",
     [](UiFixture& ui, Button&) { ui.down(1, onA), ui.move(1, onB), ui.up(1); }, 0, 0},
    {"down on nothing, up on it",
     [](UiFixture& ui, Button&) { ui.down(1, offBoth), ui.move(1, onA), ui.up(1); }, 0, 0},
    {"hidden and shown again while held",
     [](UiFixture& ui, Button& a) {
         ui.down(1, onA);
         a.gameObject().setActive(false);
         // This frame runs while the button is hidden and drops the press. When the finger lifts,
         // the button is back under it, but the release has no press left to complete.
         ui.frame();
         a.gameObject().setActive(true);
         ui.up(1);
     },
     0, 0},
    {"made non-interactable while held",
     [](UiFixture& ui, Button& a) {
         ui.down(1, onA);
         // The press is already under way, so the frame that handles the release has to look at
         // interactable again.
         a.interactable = false;
         ui.up(1);
     },
     0, 0},
};

TEST(Click, NeedsPressAndReleaseOnTheSameButton) {
    for (const auto& g : gestures) {
        UiFixture ui;
        int aClicks = 0, bClicks = 0;
        Button& a = ui.button("A", {}, {100, 100}, aClicks);
        ui.button("B", {200, 0}, {100, 100}, bClicks);
        g.run(ui, a);
        EXPECT_EQ(aClicks, g.aClicks) << g.name;
        EXPECT_EQ(bClicks, g.bClicks) << g.name;
    }
}

TEST(Click, PressedFollowsTheFingerThatWentDown) {
    UiFixture ui;
    int clicks = 0;
    Button& a = ui.button("A", {}, {100, 100}, clicks);
    a.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    ui.down(1, onA);
    EXPECT_TRUE(a.pressed());
    EXPECT_EQ(a.tint(), a.pressedColor);
    ui.move(1, offBoth);
    EXPECT_FALSE(a.pressed());
    // The tint follows pressed(), so it returns to normal while the finger is still down but off
    // the button. The disabled colour further down has to show without another frame.
    EXPECT_EQ(a.tint(), a.normalColor);
    ui.up(1);
    a.interactable = false;
    EXPECT_EQ(a.tint(), a.disabledColor);
}

TEST(Touch, TwoFingersDriveTheJoystickAndTapAButtonAtOnce) {
    UiFixture ui;
    GameObject& stick = ui.place("Joystick", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {300, 300},
                                              .size = {300, 300}});
    GameObject& knob = ui.place("Handle", {.size = {100, 100}}, &stick);
    auto& joystick = stick.add<Joystick>();
    joystick.handle = knob.ref();
    joystick.handleRange = 100;
    int jumps = 0;
    // The button's centre is at (960 + 700, 540 - 300) = (1660, 240), where the second finger goes
    // down.
    ui.button("Jump", {700, -300}, {200, 200}, jumps);

    ui.down(1, {300, 300});
    ui.move(1, {500, 300});  // far right: held at the range
    ui.down(2, {1660, 240});
    EXPECT_FLOAT_EQ(knob.transform().position().x - stick.transform().position().x, 100);
    // Lifting finger 2 must end just the button's press: the joystick belongs to finger 1 and
    // keeps its offset until that one lifts.
    ui.up(2);
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(knob.transform().position().x - stick.transform().position().x, 100);  // still held
    ui.up(1);
    EXPECT_EQ(knob.transform().position().x, stick.transform().position().x);
    EXPECT_EQ(jumps, 1);
}

TEST(Click, ScriptClickActsOnlyWhereAPlayerCouldTap) {
    struct Case {
        const char* name;
        std::function<void(UiFixture&, Button&)> setUp;
        std::string reason;
    } cases[] = {
        {"plain", [](UiFixture&, Button&) {}, ""},
        {"hidden", [](UiFixture&, Button& b) { b.gameObject().setActive(false); }, "hidden"},
        {"parent hidden", [](UiFixture& ui, Button&) { ui.canvasObject.setActive(false); }, "hidden"},
        {"not interactable", [](UiFixture&, Button& b) { b.interactable = false; }, "not interactable"},
        {"off screen",
         [](UiFixture&, Button& b) { b.gameObject().get<RectTransform>()->anchoredPosition = {5000, 0}; },
         "off screen"},
        {"covered", [](UiFixture& ui, Button&) { ui.place("Dialog", {.size = {800, 800}}).add<Image>(); },
         "covered by Canvas/Dialog"},
        {"partly off screen",
         [](UiFixture&, Button& b) { b.gameObject().get<RectTransform>()->anchoredPosition = {980, 0}; }, ""},
    };
    for (const auto& c : cases) {
        UiFixture ui;
        int clicks = 0;
        Button& b = ui.button("B", {}, {100, 100}, clicks);
        ui.frame();
        // The change comes after the frame and no other runs before the checks, so blockedReason
        // has to work from the present state and not from the last layout. Of the moved cases, 960
        // + 5000 = 5960 is wholly outside, while 960 + 980 = 1940 leaves the strip from 1890 to
        // 1920 on the screen, enough to tap.
        c.setUp(ui, b);
        EXPECT_EQ(ui.ui().blockedReason(b), c.reason) << c.name;
        // The click and the reason must agree: it succeeds exactly when nothing is named as
        // blocking it.
        EXPECT_EQ(b.click(), c.reason.empty()) << c.name;
        EXPECT_EQ(clicks, c.reason.empty() ? 1 : 0) << c.name;
    }
}

TEST(Keys, ButtonsAndTheJoystickFollowTheKeyboard) {
    UiFixture ui;
    int jumps = 0;
    Button& jump = ui.button("Jump", {}, {100, 100}, jumps);
    jump.keys = "space up";
    GameObject& stick = ui.place("Joystick", {.position = {-500, 0}});
    GameObject& knob = ui.place("Handle", {.size = {50, 50}}, &stick);
    auto& joystick = stick.add<Joystick>();
    joystick.handle = knob.ref();

    // Two keys go down together: up belongs to the button through its keys list, and left pushes
    // the joystick all the way over.
    ui.engine.input().pressKey(Key::up);
    ui.engine.input().pressKey(Key::left);
    ui.frame();
    ui.frame();  // held, not pressed again
    EXPECT_EQ(jumps, 1);
    EXPECT_FLOAT_EQ(joystick.direction().x, -1);
    // handleRange is not set in this test, so the number also fixes its default at 100.
    EXPECT_FLOAT_EQ(knob.transform().position().x - stick.transform().position().x, -100);
    ui.engine.input().releaseKey(Key::left);
    ui.frame();
    EXPECT_EQ(joystick.offset(), (Vec2{0, 0}));

    jump.gameObject().setActive(false);
    ui.engine.input().releaseKey(Key::up);
    // space is in the button's list too and is newly pressed here, so hiding is what prevents a
    // second jump.
    ui.engine.input().pressKey(Key::space);
    ui.frame();
    EXPECT_EQ(jumps, 1);  // a hidden button ignores its keys
}

TEST(Touch, ControlsThatGoWhileTouchedAreLetGo) {
    UiFixture ui;
    // Held by a pointer so that the scene can be destroyed in mid-test while the fixture's own
    // scene and canvas live on.
    auto menu = std::make_unique<Scene>(ui.engine, "Menu");
    GameObject& root = menu->create("MenuCanvas");
    root.add<Canvas>().sortOrder = 1;
    // The stated return type matters: without it the lambda would return the object by value
    // instead of a reference to the one in the scene.
    auto place = [&](const char* name, Vec2 at) -> GameObject& {
        GameObject& object = menu->create(name, &root);
        object.add<RectTransform>().anchoredPosition = at;
        return object;
    };
    Button& leave = place("Leave", {0, 0}).add<Button>();
    leave.onClick.add([&menu] { menu.reset(); });  // the scene goes from inside its own button
    place("Volume", {300, 0}).add<Slider>();
    Dropdown& list = place("List", {-300, 300}).add<Dropdown>();
    list.addOptions({"a", "b"});
    leave.keys = "escape";
    ui.down(2, {1260, 540});  // on the slider
    list.show();
    ASSERT_EQ(ui.ui().expandedDropdown(), &list);
    ui.engine.input().pressKey(Key::escape);
    // The handler destroys the button that is calling it, along with its canvas, the open list and
    // the slider held by finger 2. The UI must not use pointers to any of them once the call
    // returns.
    ui.frame();  // the button's key: the menu scene goes with the open list and the held slider
    EXPECT_FALSE(menu);
    EXPECT_EQ(ui.ui().expandedDropdown(), nullptr);
    // Finger 2 is still down but its slider is gone, so moving and lifting it must reach nothing.
    ui.move(2, {1300, 540});
    ui.up(2);
    // The fixture's own canvas holds no widgets, so an empty list means those of the destroyed
    // scene have been taken off.
    EXPECT_TRUE(ui.ui().widgets().empty());
}

}  // namespace
}  // namespace zh::test
