/*
 * Drives a joystick, dropdown, slider and toggle through simulated touches and through their
 * script calls, then checks the value, the reported changes and the result on screen. The fixtures
 * build one control on a canvas, wire up its handle, caption or fill, and run a frame so that it
 * is laid out before the first touch. Change listeners append to a `changes` vector, so a silent
 * setter shows as an unchanged vector. Two shorter tests cover the text revision counter and the
 * creation of UI components by name.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/content/registry.h"
#include "ui_fixture.h"

namespace zh {
// Declared by hand, so the namespace and parameter type have to match the definition or the test
// will not link.
void registerUiTypes(Registry& registry);
}

namespace zh::test {
namespace {

// A joystick whose centre sits at (300, 300) reference pixels from the bottom-left corner, with
// its handle as a child.
struct JoystickFixture : UiFixture {
    GameObject& stick = place("Joystick", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {300, 300},
                                           .size = {300, 300}});
    GameObject& knob = place("Handle", {.size = {100, 100}}, &stick);
    Joystick& joystick = stick.add<Joystick>();
    JoystickFixture() {
        joystick.handle = knob.ref();
        // The range is in reference pixels: on a 1280x720 screen, 120 comes out as 80 screen
        // pixels.
        joystick.handleRange = 120;
        frame();
    }
    float handleDx() const { return knob.transform().position().x - stick.transform().position().x; }
    float handleDy() const { return knob.transform().position().y - stick.transform().position().y; }
    // The player controller's horizontal input from the three x positions.
    float movement() const {
        // The canvas stands at the screen centre, so c is half the screen width. Dividing by it
        // cancels the canvas scale: 120 / 960 and 80 / 640 are both 0.125.
        float c = canvasObject.transform().position().x;
        return ((handleDx() * 0.0078125f) / c) * 500;
    }
};

TEST(Joystick, DraggingKeepsTheHandleInsideItsRange) {
    struct Case {
        Vec2 finger;  // screen pixels at 1920x1080
        float dx, dy;
    } cases[] = {
        {{350, 300}, 50, 0},           {{1000, 300}, 120, 0},  {{0, 300}, -120, 0},
        {{400, 400}, 84.8528f, 84.8528f}, {{300, 330}, 0, 30},
    };
    JoystickFixture ui;
    for (const auto& c : cases) {
        // Starting at the centre makes the wanted offset the finger minus (300, 300). For (400,
        // 400) that is (100, 100), which is 141.42 long, so it is shortened to 120 in the same
        // direction: 120 / 1.41421 = 84.8528 on both axes.
        ui.down(1, {300, 300});
        ui.move(1, c.finger);
        EXPECT_NEAR(ui.handleDx(), c.dx, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(ui.handleDy(), c.dy, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_TRUE(ui.joystick.held());
        ui.up(1);
        EXPECT_EQ(ui.knob.transform().position(), ui.stick.transform().position()) << "recentred";
        EXPECT_EQ(ui.movement(), 0.0f);
    }
}

TEST(Joystick, FullTravelGivesTheSameMovementOnEveryScreen) {
    JoystickFixture ui;
    float reference = 0;
    for (auto [w, h] : {std::pair{1920, 1080}, {1280, 720}, {2400, 1080}, {2960, 1440}}) {
        ui.setScreen(w, h);
        ASSERT_TRUE(ui.joystick.hold(1));
        ui.frame();
        // Zero marks the reference as not yet taken, so the first screen sets it and the later
        // ones are compared with it. Values that are equal but wrong would pass in here, so the
        // check after the loop pins the number itself, about 0.48828.
        if (reference == 0) reference = ui.movement();
        EXPECT_NEAR(ui.movement(), reference, 1e-5f) << w << "x" << h;
        ui.joystick.release();
        ui.frame();
        EXPECT_EQ(ui.movement(), 0.0f);
    }
    EXPECT_NEAR(reference, 120.0f / 960 * 0.0078125f * 500, 1e-6f);
}

TEST(Joystick, ScriptHoldIsAFractionOfTheRange) {
    struct Case {
        float fraction;
        bool accepted;
        float dx;
    } cases[] = {{1, true, 120}, {-0.5f, true, -60}, {3, true, 120}, {-3, true, -120}, {NAN, false, 0}};
    JoystickFixture ui;
    // The fraction is limited to -1..1 and multiplied by the range of 120, so -0.5 gives -60 and 3
    // gives 120. NaN is refused; as it follows the -3 case, the expected 0 also shows that no
    // earlier offset lingers.
    for (const auto& c : cases) {
        EXPECT_EQ(ui.joystick.hold(c.fraction), c.accepted) << c.fraction;
        ui.frame();
        EXPECT_NEAR(ui.handleDx(), c.dx, 1e-4f) << c.fraction;
        ui.joystick.release();
    }
    // An inactive joystick refuses a script hold. After the accepted hold below no frame is run,
    // so hiding has to clear the held state and the offset at once.
    ui.stick.setActive(false);
    EXPECT_FALSE(ui.joystick.hold(1));
    ui.stick.setActive(true);
    ASSERT_TRUE(ui.joystick.hold(1));
    ui.stick.setActive(false);  // hiding lets go
    EXPECT_FALSE(ui.joystick.held());
    EXPECT_EQ(ui.joystick.offset(), (Vec2{0, 0}));
}

// A dropdown 400 x 60 reference pixels in the upper middle, with a caption label.
struct DropdownFixture : UiFixture {
    Dropdown& dropdown = place("Resolution", {.position = {0, 300}, .size = {400, 60}}).add<Dropdown>();
    Text& caption = place("Label", {}, &dropdown.gameObject()).add<Text>();
    std::vector<int> changes;
    DropdownFixture() {
        dropdown.captionText = caption.gameObject().getRef<Text>();
        dropdown.onValueChanged.add([this](int v) { changes.push_back(v); });
        frame();
    }
    Vec2 middle() const { return dropdown.screenRect().center(); }
};

TEST(Dropdown, TouchOpensTheListAndPicksAnOption) {
    DropdownFixture ui;
    ui.dropdown.addOptions({"800x600", "1280x720", "1920x1080"});
    ui.tap(ui.middle());
    ASSERT_TRUE(ui.dropdown.expanded());
    EXPECT_EQ(ui.ui().expandedDropdown(), &ui.dropdown);
    ASSERT_EQ(ui.dropdown.visibleOptionCount(), 3);
    // The box is centred at y = 540 + 300 = 840 and is 60 high, so its lower edge is at 810. Two
    // rows of 60 lie above the third, which puts the top of that row at 690.
    Rect third = ui.dropdown.optionRect(2);
    EXPECT_FLOAT_EQ(third.max.y, ui.dropdown.screenRect().min.y - 2 * 60);  // rows below, top to bottom
    ui.tap(third.center());
    EXPECT_FALSE(ui.dropdown.expanded());
    EXPECT_EQ(ui.dropdown.value(), 2);
    EXPECT_EQ(ui.changes, std::vector<int>{2});
    EXPECT_EQ(ui.caption.text(), "1920x1080");

    ui.tap(ui.middle());
    ui.tap({100, 100});  // elsewhere: closes, changes nothing
    EXPECT_FALSE(ui.dropdown.expanded());
    ui.tap(ui.middle());
    ui.tap(ui.dropdown.optionRect(2).center());  // the same option again: no change to report
    EXPECT_EQ(ui.changes, std::vector<int>{2});
}

TEST(Dropdown, ListOpensBelowOrAboveWhereItFits) {
    struct Case {
        float y;  // reference pixels from the screen centre
        bool below;
    } cases[] = {{300, true}, {-480, false}};
    // At y = 300 the box's lower edge is at 810 and three rows of 60 fit below it. At y = -480 the
    // box spans 30 to 90, which leaves 30 pixels for 180 pixels of rows, so the list goes above.
    for (const auto& c : cases) {
        DropdownFixture ui;
        ui.dropdown.gameObject().get<RectTransform>()->anchoredPosition = {0, c.y};
        ui.dropdown.addOptions({"a", "b", "c"});
        ui.frame();
        ui.tap(ui.middle());
        ASSERT_EQ(ui.dropdown.visibleOptionCount(), 3) << c.y;
        Rect own = ui.dropdown.screenRect(), first = ui.dropdown.optionRect(0), last = ui.dropdown.optionRect(2);
        EXPECT_GT(first.min.y, last.min.y) << "the first option is on top";
        // Whichever way it opens, the list meets the box without a gap: the first row at the lower
        // edge or the last row at the upper one.
        if (c.below) EXPECT_FLOAT_EQ(first.max.y, own.min.y);
        else EXPECT_FLOAT_EQ(last.min.y, own.max.y);
        ui.tap(ui.dropdown.optionRect(1).center());
        EXPECT_EQ(ui.changes, std::vector<int>{1}) << c.y;
    }
}

// choose acts like a player's pick: it reports the change, and refuses an index outside the list
// or a control that is not interactable. setValue limits the index to the list instead, so 9
// becomes 2.
TEST(Dropdown, ChooseAndSetValue) {
    DropdownFixture ui;
    ui.dropdown.addOptions({"a", "b", "c"});
    EXPECT_TRUE(ui.dropdown.choose(1));
    EXPECT_FALSE(ui.dropdown.choose(3));
    EXPECT_FALSE(ui.dropdown.choose(-1));
    ui.dropdown.setValue(0);  // silent
    ui.dropdown.setValue(9);  // clamped, silent
    EXPECT_EQ(ui.dropdown.value(), 2);
    EXPECT_EQ(ui.changes, std::vector<int>{1});
    ui.dropdown.interactable = false;
    EXPECT_FALSE(ui.dropdown.choose(0));
}

TEST(Dropdown, SelectionSetBeforeTheOptionsIsKept) {
    // The settings screen selects the present resolution, then fills the list, then refreshes.
    DropdownFixture ui;
    // With no options yet there is no last index to limit to. The 1 has to be stored as it stands,
    // since pulling it to 0 here would lose the selection before the list is filled.
    ui.dropdown.setValue(1);
    ui.dropdown.addOptions({"800x600", "1280x720", "1920x1080"});
    ui.dropdown.refreshShownValue();
    EXPECT_EQ(ui.dropdown.value(), 1);
    EXPECT_EQ(ui.caption.text(), "1280x720");
    EXPECT_TRUE(ui.changes.empty());
}

TEST(Dropdown, LongListShowsWhatFitsAndScrollsByRows) {
    DropdownFixture ui;
    std::vector<std::string> many;
    for (int i = 0; i < 30; ++i) many.push_back(std::to_string(i));
    ui.dropdown.addOptions(many);
    ui.dropdown.setValue(20);
    // Thirty rows of 60 need 1800 pixels on a screen 1080 high, so part of the list has to stay
    // out of view.
    ui.tap(ui.middle());
    int visible = ui.dropdown.visibleOptionCount();
    ASSERT_GT(visible, 0);
    ASSERT_LT(visible, 30);
    EXPECT_LE(ui.dropdown.firstVisibleOption(), 20);  // the selection is in view
    EXPECT_GT(ui.dropdown.firstVisibleOption() + visible, 20);
    for (int i = 0; i < 30; ++i) {
        Rect r = ui.dropdown.optionRect(i);
        // An option with an empty rectangle has no place on the screen, so there are no edges to
        // check.
        if (r.empty()) continue;
        EXPECT_GE(r.min.y, 0) << i;
        EXPECT_LE(r.max.y, 1080) << i;
    }
    int first = ui.dropdown.firstVisibleOption();
    Vec2 start = ui.dropdown.optionRect(first + 1).center();
    ui.down(1, start);
    ui.move(1, {start.x, start.y - 120});  // two rows down: earlier options come into view
    ui.up(1);
    // Going back two rows lowers the first index by two but stops at the start of the list: 12
    // would become 10, and 1 would become 0.
    EXPECT_EQ(ui.dropdown.firstVisibleOption(), std::max(0, first - 2));
    EXPECT_TRUE(ui.dropdown.expanded());  // a drag picks nothing
    EXPECT_TRUE(ui.changes.empty());
}

struct SliderFixture : UiFixture {
    // 1000 reference pixels wide, from x = 460 to 1460 on a 1920 x 1080 screen.
    Slider& slider = place("Volume", {.size = {1000, 40}}).add<Slider>();
    // Anchored to the slider's left edge with no width of its own, so any length it shows comes
    // from the slider. The [0] dereferences what get returns.
    RectTransform& fill = place("Fill", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .size = {0, 0}},
                                &slider.gameObject()).get<RectTransform>()[0];
    std::vector<float> changes;
    SliderFixture() {
        slider.minValue = -80;
        slider.maxValue = 0;
        slider.fillRect = fill.gameObject().getRef<RectTransform>();
        slider.onValueChanged.add([this](float v) { changes.push_back(v); });
        frame();
    }
};

TEST(Slider, DraggingSetsTheValueUnderTheFinger) {
    SliderFixture ui;
    // (710 - 460) / 1000 is 0.25, and a quarter of the way from -80 to 0 is -60.
    ui.down(1, {710, 540});   // a quarter along
    ui.move(1, {2000, 540});  // past the right end: the maximum
    ui.move(1, {2100, 540});  // still the maximum: nothing new to report
    ui.up(1);
    EXPECT_EQ(ui.changes, (std::vector<float>{-60, 0}));
    ui.frame();
    EXPECT_NEAR(ui.fill.screenRect().max.x, 1460, 0.01f);

    // The same slider now runs from 0 to 10 in whole steps. The tap at x = 800 is 340 / 1000 of
    // the way along, or 3.4. Rounding goes to the nearest whole number, so drag(7.6) gives 8.
    ui.slider.wholeNumbers = true;
    ui.slider.minValue = 0;
    ui.slider.maxValue = 10;
    ui.changes.clear();
    ui.tap({460 + 340, 540});  // 3.4 rounds to 3
    EXPECT_EQ(ui.changes, std::vector<float>{3});
    EXPECT_TRUE(ui.slider.drag(7.6f));
    EXPECT_EQ(ui.slider.value(), 8);
    ui.slider.setValue(42);  // clamped, silent
    EXPECT_EQ(ui.slider.value(), 10);
    EXPECT_EQ(ui.changes, (std::vector<float>{3, 8}));
    ui.slider.gameObject().setActive(false);
    EXPECT_FALSE(ui.slider.drag(1));
}

TEST(Toggle, TapFlipsAndReportsSetIsOnDoesNot) {
    UiFixture ui;
    Toggle& toggle = ui.place("FullScreen", {}).add<Toggle>();
    GameObject& mark = ui.place("Check", {}, &toggle.gameObject());
    toggle.checkmark = mark.ref();
    std::vector<bool> changes;
    toggle.onValueChanged.add([&changes](bool on) { changes.push_back(on); });
    ui.frame();
    // The mark follows the toggle's state, which starts off, although nothing in the test hid it.
    EXPECT_FALSE(mark.activeSelf());
    ui.tap({960, 540});
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(mark.activeSelf());
    // This flips the toggle back off, hence the false in the list. setIsOn(true) then brings the
    // mark back without a report and without another frame.
    EXPECT_TRUE(toggle.tap());
    toggle.setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(mark.activeSelf());
    toggle.interactable = false;
    EXPECT_FALSE(toggle.tap());
}

TEST(Text, RevisionMovesOnlyOnAChange) {
    UiFixture ui;
    Text& text = ui.place("Label", {}).add<Text>();
    // The counter is compared with its starting value, as setup may already have moved it. The
    // four calls make two real changes, one of text and one of colour.
    unsigned start = text.revision();
    text.setText("03:");
    text.setText("03:");
    text.setColor({1, 0, 0, 0.98f});
    text.setColor({1, 0, 0, 0.98f});
    EXPECT_EQ(text.revision(), start + 2);
    EXPECT_EQ(text.text(), "03:");
}

TEST(Registry, EveryUiTypeIsCreatedByItsName) {
    Registry registry;
    registerUiTypes(registry);
    for (const char* name : {"Canvas", "RectTransform", "Text", "Image", "Button", "Dropdown", "Slider", "Toggle",
                             "Joystick", "GridLayout"}) {
        // The name is both the key in the registry and what the created component calls itself, so
        // the two have to stay equal.
        auto component = registry.create(name);
        ASSERT_TRUE(component) << name;
        EXPECT_EQ(component->typeName(), name);
    }
}

}  // namespace
}  // namespace zh::test
