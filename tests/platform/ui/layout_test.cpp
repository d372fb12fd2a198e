/*
 * Checks where layout puts things on the screen, comparing rectangles in screen pixels, with y
 * growing upward, against fixed numbers. A test builds objects under the fixture's canvas, runs a
 * frame, which does the layout, and reads the rectangles back. The canvas scale turns reference
 * pixels into screen pixels, and the results for anchors, pivots, parents and grids rest on it.
 * The last test fixes the order in which widgets are listed.
 */
#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace zh::test {
namespace {

void expectRect(const Rect& found, const Rect& expected, const std::string& what) {
    // The expected values are written with two decimals, so 606.67 stands for 606.666..., and the
    // tolerance has to cover that rounding.
    constexpr float eps = 0.01f;
    EXPECT_NEAR(found.min.x, expected.min.x, eps) << what;
    EXPECT_NEAR(found.min.y, expected.min.y, eps) << what;
    EXPECT_NEAR(found.max.x, expected.max.x, eps) << what;
    EXPECT_NEAR(found.max.y, expected.max.y, eps) << what;
}

struct LayoutCase {
    const char* name;
    Placement placement;
    Rect at1920x1080;  // screen pixels
    Rect at1280x720;   // the same layout two thirds as large
};

// Anchors pick a point or span of the parent, position moves the pivot from there, and size is
// added to the span. Top-right corner: the pivot is at (1920 - 10, 1080 - 10) = (1910, 1070) and
// the box reaches 100 left and 50 down, to (1810, 1020). Stretched: 1920 - 40 = 1880 wide, which
// leaves 20 at both sides.
const LayoutCase layoutCases[] = {
    {"centred", {}, {{910, 490}, {1010, 590}}, {{606.67f, 326.67f}, {673.33f, 393.33f}}},
    {"bottom-left corner",
     {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {20, 30}, .size = {200, 100}},
     {{20, 30}, {220, 130}}, {{13.33f, 20}, {146.67f, 86.67f}}},
    {"top-right corner",
     {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-10, -10}, .size = {100, 50}},
     {{1810, 1020}, {1910, 1070}}, {{1206.67f, 680}, {1273.33f, 713.33f}}},
    {"stretched with a margin",
     {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-40, -40}},
     {{20, 20}, {1900, 1060}}, {{13.33f, 13.33f}, {1266.67f, 706.67f}}},
    {"bottom strip",
     {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 0}, .size = {0, 100}},
     {{0, 0}, {1920, 100}}, {{0, 0}, {1280, 66.67f}}},
    {"pivot off centre",
     {.pivot = {0, 1}, .position = {100, 0}, .size = {300, 200}},
     {{1060, 340}, {1360, 540}}, {{706.67f, 226.67f}, {906.67f, 360}}},
};

TEST(Layout, AnchorsAndPivotPlaceRectanglesAtEachScreenSize) {
    UiFixture ui;
    std::vector<Image*> images;
    for (const auto& c : layoutCases) images.push_back(&ui.place(c.name, c.placement).add<Image>());
    for (int pass = 0; pass < 2; ++pass) {
        bool small = pass == 1;
        // The second pass reuses the objects of the first, so a change of screen size alone has to
        // bring about a new layout.
        ui.setScreen(small ? 1280 : 1920, small ? 720 : 1080);
        ui.frame();
        for (std::size_t i = 0; i < images.size(); ++i) {
            const LayoutCase& c = layoutCases[i];
            const Rect& expected = small ? c.at1280x720 : c.at1920x1080;
            std::string what = std::string(c.name) + (small ? " at 1280x720" : " at 1920x1080");
            expectRect(images[i]->screenRect(), expected, what);
            expectRect(images[i]->gameObject().get<RectTransform>()->screenRect(), expected, what);
            // The transform names the pivot point in screen pixels.
            Vec2 pivot = c.placement.pivot;
            Vec3 at = images[i]->transform().position();
            // With pivot (0, 1) the last case gives x = 1060 and y = 340 + 200 = 540, the top-left
            // corner of its rectangle.
            EXPECT_NEAR(at.x, expected.min.x + pivot.x * expected.width(), 0.01f) << what;
            EXPECT_NEAR(at.y, expected.min.y + pivot.y * expected.height(), 0.01f) << what;
        }
    }
}

TEST(Layout, CanvasStandsAtTheScreenCentreAndScalesFromTheReference) {
    struct Case {
        int width, height;
        float match, scale;
    } cases[] = {
        {1920, 1080, 0, 1},       {1280, 720, 0, 2.0f / 3},  {2400, 1080, 0, 1.25f},
        {2400, 1080, 1, 1},       {2400, 1080, 0.5f, 1.118034f}, {1024, 768, 1, 768.0f / 1080},
    };
    UiFixture ui;
    // With match 0 the scale is width / 1920 and with 1 it is height / 1080. Between them the
    // blend is geometric: at 2400x1080 and 0.5 it is the square root of 1.25 * 1, or 1.118034, not
    // the average 1.125.
    for (const auto& c : cases) {
        ui.canvas.matchWidthOrHeight = c.match;
        ui.setScreen(c.width, c.height);
        ui.frame();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(ui.canvas.scaleFactor(), c.scale, 1e-5f) << what;
        EXPECT_EQ(ui.canvasObject.transform().position(), (Vec3{c.width / 2.0f, c.height / 2.0f, 0})) << what;
        // The canvas size is in reference pixels, so multiplying by the scale must give the screen
        // width back: 1920 * 1.25 = 2400.
        EXPECT_NEAR(ui.canvas.size().x * c.scale, float(c.width), 0.01f) << what;
    }
}

TEST(Layout, ChildrenLayOutInsideTheirParentAndPlainObjectsPassTheRectOn) {
    UiFixture ui;
    GameObject& panel = ui.place("Panel", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0},
                                           .position = {100, 100}, .size = {400, 200}});
    Image& corner = ui.place("Corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .size = {50, 50}},
                             &panel).add<Image>();
    // A group without a rectangle keeps its own transform and hands the panel's size on.
    GameObject& group = ui.scene.create("Group", &panel);
    // From the panel's pivot at (100, 100) this reaches (300, 200), the panel's middle. The 400 x
    // 200 handed on lies around that point, so the stretched image covers exactly the panel.
    group.transform().setLocalPosition({200, 100, 0});
    Image& filled = ui.place("Fill", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, &group).add<Image>();
    ui.frame();
    expectRect(corner.screenRect(), {{450, 250}, {500, 300}}, "corner");
    expectRect(filled.screenRect(), {{100, 100}, {500, 300}}, "fill");
    EXPECT_EQ(group.transform().localPosition(), (Vec3{200, 100, 0}));
    // A picture on a plain object takes its parent's size around its own place; moved under the
    // canvas, with no rectangle changed, it takes the whole screen at the next frame, and the
    // frame after lays nothing out.
    GameObject& badge = ui.scene.create("Badge", &panel);
    Image& badgeImage = badge.add<Image>();
    ui.frame();
    // The badge sits at the panel's pivot, (100, 100), so a 400 x 200 picture centred there runs
    // from -100 to 300 across and from 0 to 200 up.
    expectRect(badgeImage.screenRect(), {{-100, 0}, {300, 200}}, "badge on the panel");
    badge.transform().setParent(&ui.canvasObject.transform(), false);
    ui.frame();
    expectRect(badgeImage.screenRect(), {{0, 0}, {1920, 1080}}, "badge under the canvas");
    std::size_t layouts = ui.ui().layoutPasses();
    ui.frame();
    EXPECT_EQ(ui.ui().layoutPasses(), layouts);
}

TEST(Layout, GridLinesUpShownChildrenFromTheTopLeft) {
    struct Case {
        int columns;
        std::vector<Vec2> centres;  // of the shown children, screen pixels
    } cases[] = {
        {0, {{820, 660}, {940, 660}, {1060, 660}, {820, 600}}},  // three fit the width
        {2, {{820, 660}, {940, 660}, {820, 600}, {940, 600}}},
    };
    for (const auto& c : cases) {
        UiFixture ui;
        // The box spans x 760 to 1160 and y 390 to 690. Padding and half a cell put the first
        // centre at 760 + 10 + 50 = 820 and 690 - 5 - 25 = 660; the steps are 100 + 20 and 50 +
        // 10. Inside the padding 380 pixels remain: three cells need 340 and four need 460, so
        // columns = 0 gives three.
        GameObject& box = ui.place("Box", {.size = {400, 300}});
        auto& grid = box.add<GridLayout>();
        grid.cellSize = {100, 50};
        grid.spacing = {20, 10};
        grid.padding = {10, 5};
        grid.columns = c.columns;
        // Leaves out the hidden child, so that an index here matches the same index in centres.
        std::vector<Image*> shown;
        for (int i = 0; i < 5; ++i) {
            Image& image = ui.place("Item", {}, &box).add<Image>();
            if (i == 1) image.gameObject().setActive(false);  // takes no cell
            else shown.push_back(&image);
        }
        ui.frame();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            Rect r = shown[i]->screenRect();
            EXPECT_NEAR(r.center().x, c.centres[i].x, 0.01f) << c.columns << " columns, child " << i;
            EXPECT_NEAR(r.center().y, c.centres[i].y, 0.01f) << c.columns << " columns, child " << i;
            EXPECT_NEAR(r.width(), 100, 0.01f);
        }
    }
}

TEST(Layout, WidgetsAreOrderedByCanvasThenDepthFirst) {
    UiFixture ui;
    GameObject& top = ui.scene.create("Top");
    top.add<Canvas>().sortOrder = 5;
    Image& overlay = ui.place("Overlay", {}, &top).add<Image>();
    Image& back = ui.place("Back", {}).add<Image>();
    Image& child = ui.place("Child", {}, &back.gameObject()).add<Image>();
    Image& front = ui.place("Front", {}).add<Image>();
    Image& loose = ui.scene.create("NotOnACanvas").add<Image>();
    ui.frame();
    // Back to front: the lower canvas first, a parent before its child, siblings in order of
    // creation, then the canvas with sort order 5. The widget on no canvas ends the list but has
    // draw index -1, so its place there does not put it in front.
    std::vector<Widget*> expected{&back, &child, &front, &overlay, &loose};
    EXPECT_EQ(ui.ui().widgets(), expected);
    EXPECT_EQ(loose.drawIndex(), -1);
    EXPECT_FALSE(loose.shown());
}

}  // namespace
}  // namespace zh::test
