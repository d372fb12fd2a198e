/*
 * Checks which parts of the screen count as changed when one list of drawing calls follows
 * another. Short hand-written calls become DrawCalls with their touched areas, and measure
 * compares the lists of two frames. The result is read back as a text picture of changed cells
 * through touches, and as rectangles with a pixel count. The expected pictures are 10 by 6
 * characters, so they rest on a cell of 16 pixels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/frame_damage.h"

namespace zh {
namespace {

constexpr int width = 160, height = 96, cell = FrameDamage::cell;

// A drawing call standing for a picture with its top-left corner at (x, y) (y down) and the
// area it touches; textures are told apart by their address only.
struct Call {
    int texture, x, y, w, h;
    std::uint32_t serial = 1;
};

// calls[i] touches areas[i]; the two lists are filled together and must keep the same length and
// order.
struct Frame {
    std::vector<DrawCall> calls;
    std::vector<SDL_Rect> areas;
};

Frame frameOf(const std::vector<Call>& calls) {
    Frame f;
    for (const Call& c : calls) {
        DrawCall d;
        d.kind = DrawCall::Kind::texture;
        d.texture = reinterpret_cast<SDL_Texture*>(static_cast<std::uintptr_t>(0x1000 * c.texture));
        d.serial = c.serial;
        // Calls count y upwards from the lower edge, areas downwards from the top. A 16 by 16 coin
        // at (16, 16) gets its centre at (24, 96 - 24) = (24, 72).
        d.centre = {c.x + c.w / 2.0f, height - (c.y + c.h / 2.0f)};
        d.size = {static_cast<float>(c.w), static_cast<float>(c.h)};
        f.calls.push_back(d);
        f.areas.push_back({c.x, c.y, c.w, c.h});
    }
    return f;
}

// The changed cells as a picture, one character a cell: '#' changed, '.' not.
std::string cells(const FrameDamage& damage) {
    std::string out;
    for (int y = 0; y < height; y += cell) {
        for (int x = 0; x < width; x += cell) out += damage.touches({x, y, cell, cell}) ? '#' : '.';
        out += '\n';
    }
    return out;
}

// Each comparison uses a fresh FrameDamage, so no marks carry over between cases. Without a rule,
// a call that moved marks both its old and its new area.
std::string changed(const std::vector<Call>& before, const std::vector<Call>& now, const FrameDamage::Moved& moved = {}) {
    Frame a = frameOf(before), b = frameOf(now);
    FrameDamage damage;
    damage.measure(a.calls, a.areas, b.calls, b.areas, width, height, moved);
    return cells(damage);
}

const Call sky{1, 0, 0, width, height}, coin{2, 16, 16, 16, 16}, button{3, 128, 64, 32, 32};

TEST(FrameDamage, OnlyTheCellsOfCallsTheOtherFrameLacksChange) {
    struct Case {
        const char* name;
        std::vector<Call> before, now;
        const char* cells;
    };
    // A small call marks the whole cell it lies in: 8 by 8 pixels at (100, 40) mark column 6 of
    // row 2, since 100 / 16 = 6 and 40 / 16 = 2.
    const Case cases[] = {
        {"the same frame", {sky, coin, button}, {sky, coin, button},
         "..........\n..........\n..........\n..........\n..........\n..........\n"},
        {"a coin moved: where it was and where it is", {sky, coin, button}, {sky, {2, 48, 16, 16, 16}, button},
         "..........\n.#.#......\n..........\n..........\n..........\n..........\n"},
        {"a call put in front: the calls after it still match", {sky, coin, button}, {{4, 64, 40, 8, 8}, sky, coin, button},
         "..........\n..........\n....#.....\n..........\n..........\n..........\n"},
        {"a call put in between", {sky, coin, button}, {sky, {4, 100, 40, 8, 8}, coin, button},
         "..........\n..........\n......#...\n..........\n..........\n..........\n"},
        {"a texture remade at the same address", {sky, coin, button}, {sky, {2, 16, 16, 16, 16, 2}, button},
         "..........\n.#........\n..........\n..........\n..........\n..........\n"},
        // The one matched out of order is drawn again wherever it lies, over and under the other.
        {"two calls that overlap change order", {sky, coin, {5, 24, 24, 16, 16}}, {sky, {5, 24, 24, 16, 16}, coin},
         "..........\n.#........\n..........\n..........\n..........\n..........\n"},
        {"a call gone, reaching off the screen", {sky, coin, {6, 150, 90, 40, 40}}, {sky, coin},
         "..........\n..........\n..........\n..........\n..........\n.........#\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(changed(c.before, c.now), c.cells) << c.name;
}

TEST(FrameDamage, ItsRectanglesCoverTheChangedCellsOnceInOrderAndStayOnTheScreen) {
    // The old coin lies in one cell, the new one in four that include it, and the call that is
    // gone in twelve, so 16 cells change.
    Frame a = frameOf({sky, coin, button, {7, 100, 0, 40, 50}}), b = frameOf({sky, {2, 20, 30, 16, 16}, button});
    FrameDamage damage;
    damage.measure(a.calls, a.areas, b.calls, b.areas, width, height, {});
    std::vector<int> covered(static_cast<std::size_t>(width) * height, 0);
    int lastTop = 0;
    for (const SDL_Rect& r : damage.rects()) {
        EXPECT_GE(r.y, lastTop) << "in order of their top rows";
        lastTop = r.y;
        // Stops the test before a rectangle off the screen could index outside covered.
        ASSERT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= width && r.y + r.h <= height) << r.x << "," << r.y;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) ++covered[static_cast<std::size_t>(y) * width + x];
    }
    std::size_t pixels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int n = covered[static_cast<std::size_t>(y) * width + x];
            EXPECT_LE(n, 1) << "overlapping at " << x << "," << y;
            EXPECT_EQ(n == 1, damage.touches({x, y, 1, 1})) << x << "," << y;
            pixels += static_cast<std::size_t>(n);
        }
    EXPECT_EQ(damage.changedPixels(), pixels);
    // Row by row these cells form 1, 2, 2 and 1 runs, six in all, so fewer than six rectangles
    // means that runs are also joined down the rows.
    EXPECT_LT(damage.rects().size(), 6u) << "runs of cells are joined into rectangles";
}

TEST(FrameDamage, AMovedRuleMarksWhatItCanTellAndOnlyForWideCallsInTheSameOrder) {
    const Call hills{8, 0, 48, width, 48}, hillsMoved{8, 3, 48, width, 48};
    int asked = 0;
    // The rule asks for calls at least 150 pixels wide, which the 160 wide hills reach. Returning
    // true makes its own marks stand in place of both areas.
    FrameDamage::Moved rule{150, [&](const DrawCall&, const DrawCall&, FrameDamage& d) {
                                ++asked;
                                d.markRow(50, 70, 80);  // what the move changed, by the rule
                                return true;
                            }};
    // Pixels 70 to 79 of pixel row 50 lie in cell column 4 of cell row 3; the end, 80, is
    // exclusive, or column 5 would be marked too.
    EXPECT_EQ(changed({sky, hills, button}, {sky, hillsMoved, button}, rule),
              "..........\n..........\n..........\n....#.....\n..........\n..........\n");
    EXPECT_EQ(asked, 1);
    // Too narrow for the rule: both areas change.
    FrameDamage::Moved wider{161, rule.mark};
    EXPECT_EQ(changed({sky, hills, button}, {sky, hillsMoved, button}, wider),
              "..........\n..........\n..........\n##########\n##########\n##########\n");
    // On the far side of a call both frames have, the moved call is no pair for the one before.
    asked = 0;
    EXPECT_EQ(changed({hills, sky, button}, {sky, hillsMoved, button}, rule),
              "..........\n..........\n..........\n##########\n##########\n##########\n");
    EXPECT_EQ(asked, 0);
}

}  // namespace
}  // namespace zh
