#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/render/animation_controllers.h"
#include "platform/render/art/sprite_library.h"
#include "platform/render/looks.h"

namespace zh::art {
namespace {

float luma(const std::uint8_t* p) { return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255; }

struct Stats {
    double covered = 0;        // share of pixels not fully transparent
    std::size_t colours = 0;   // distinct colours of those pixels
    double edgeLuma = 0;       // mean brightness of opaque pixels next to transparent ones
    double innerLuma = 0;      // mean brightness of the other opaque pixels
};

Stats measure(const SpriteImage& img) {
    Stats s;
    std::set<std::uint32_t> colours;
    double edgeSum = 0, innerSum = 0;
    std::size_t edges = 0, inner = 0, covered = 0;
    auto alphaAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
        return int(img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3]);
    };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            if (p[3] < 8) continue;
            ++covered;
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            if (p[3] < 128) continue;
            bool edge = alphaAt(x - 1, y) < 128 || alphaAt(x + 1, y) < 128 || alphaAt(x, y - 1) < 128 || alphaAt(x, y + 1) < 128;
            (edge ? edgeSum : innerSum) += luma(p);
            ++(edge ? edges : inner);
        }
    s.covered = double(covered) / (double(img.width) * img.height);
    s.colours = colours.size();
    s.edgeLuma = edges ? edgeSum / edges : 0;
    s.innerLuma = inner ? innerSum / inner : 0;
    return s;
}

// Every sprite the game's scenes and animators name.
std::vector<std::string> neededNames() {
    std::vector<std::string> names;
    for (const char* controllerName : {"Character", "Coin"}) {
        const AnimationController* c = findAnimationController(controllerName);
        int looks = std::max<int>(static_cast<int>(c->looks.size()), 1);
        for (int look = 0; look < looks; ++look)
            for (int s = 0; s < static_cast<int>(c->states.size()); ++s)
                for (int f = 0; f < c->states[s].frames; ++f) names.push_back(animationFrameName(*c, look, s, f));
    }
    for (std::string_view look : flagLooks) names.push_back(fmt::format("flag_{}", look));
    names.push_back(fmt::format("flag_{}", flagAfterLook));
    for (const char* n : {"ground", "ground_fill", "spikes", "platform", "orbiter", "finish_line", "fall_zone",
                          "background_sky", "background_hills", "background_menu", "cloud", "ui_button", "ui_panel",
                          "joystick_background", "joystick_handle", "jump_button", "slider_background", "slider_fill",
                          "slider_handle", "toggle_background", "toggle_checkmark", "dropdown_arrow", "icon_lock",
                          "icon_play", "icon_pause", "icon_settings", "icon_shop", "icon_video"})
        names.emplace_back(n);
    return names;
}

TEST(SpriteLibrary, EverySpriteTheGameNamesExists) {
    for (const std::string& name : neededNames()) EXPECT_NE(findSprite(name), nullptr) << name;
    EXPECT_EQ(findSprite("no_such_sprite"), nullptr);
    std::set<std::string> unique;
    for (const SpriteDef& def : spriteCatalogue()) EXPECT_TRUE(unique.insert(def.name).second) << "twice: " << def.name;
}

TEST(SpriteLibrary, EverySpriteIsDrawnWithShapeColourAndADarkEdge) {
    for (const SpriteDef& def : spriteCatalogue()) {
        SpriteImage img = drawSprite(def, 1);
        ASSERT_FALSE(img.empty()) << def.name;
        ASSERT_EQ(img.rgba.size(), std::size_t(img.width) * img.height * 4) << def.name;
        Stats s = measure(img);
        EXPECT_GT(s.covered, 0.04) << def.name << " is nearly blank";
        if (def.name != "ui_white") EXPECT_GE(s.colours, 3u) << def.name << " is a flat block";
        if (!def.outlined) continue;
        EXPECT_LT(s.covered, 0.98) << def.name << " fills its whole box, so it has no outline to show";
        EXPECT_LT(s.edgeLuma, std::max(0.35, s.innerLuma - 0.15)) << def.name << ": edge " << s.edgeLuma
                                                                  << " inside " << s.innerLuma;
    }
}

TEST(SpriteLibrary, TheFourteenCharacterLooksDiffer) {
    std::vector<SpriteImage> looks;
    for (std::string_view look : characterLooks)
        looks.push_back(drawSprite(*findSprite(fmt::format("character_{}_idle0", look)), 1));
    for (std::size_t a = 0; a < looks.size(); ++a)
        for (std::size_t b = a + 1; b < looks.size(); ++b) {
            double diff = 0;
            for (std::size_t i = 0; i < looks[a].rgba.size(); ++i) diff += std::abs(looks[a].rgba[i] - looks[b].rgba[i]);
            diff /= looks[a].rgba.size() * 255.0;
            EXPECT_GT(diff, 0.01) << characterLooks[a] << " and " << characterLooks[b] << " look alike";
        }
}

TEST(SpriteLibrary, FramesOfOneLookDifferFromEachOther) {
    std::set<std::vector<std::uint8_t>> frames;
    for (const char* f : {"idle0", "idle1", "walk0", "walk1", "walk2", "jump0"})
        frames.insert(drawSprite(*findSprite(fmt::format("character_ghost_{}", f)), 1).rgba);
    EXPECT_EQ(frames.size(), 6u);
}

TEST(SpriteLibrary, AHigherScaleGivesMorePixelsForTheSameWorldSize) {
    const SpriteDef& def = *findSprite("character_orange_idle0");
    SpriteImage one = drawSprite(def, 1), two = drawSprite(def, 2);
    EXPECT_EQ(two.width, one.width * 2);
    EXPECT_EQ(two.height, one.height * 2);
    EXPECT_FLOAT_EQ(one.width / one.pixelsPerUnit, two.width / two.pixelsPerUnit);
    EXPECT_FLOAT_EQ(one.width / one.pixelsPerUnit, 4.0f);
    for (float silly : {0.0f, -3.0f, 1e9f, std::nanf("")}) EXPECT_FALSE(drawSprite(def, silly).empty()) << silly;
}

TEST(Canvas, ShapesCoverTheirArea) {
    struct Case {
        const char* label;
        Shape shape;
        double area;  // design units squared, at scale 2 times 4 pixels each
    };
    const Case cases[] = {
        {"circle", circle({32, 32}, 10), 3.14159265 * 100},
        {"rect", roundedRect({10, 10}, {30, 50}, 0), 800},
        {"triangle", polygon({{0, 0}, {40, 0}, {0, 30}}), 600},
        {"ring", subtract(circle({32, 32}, 20), circle({32, 32}, 10)), 3.14159265 * 300},
        {"two discs", unite(circle({16, 32}, 8), circle({48, 32}, 8)), 2 * 3.14159265 * 64},
        {"lens", intersect(circle({28, 32}, 10), circle({36, 32}, 10)), 0},  // checked below
    };
    for (const Case& c : cases) {
        Canvas canvas(64, 64, 2);
        canvas.draw(c.shape, {{1, 1, 1, 1}});
        std::vector<std::uint8_t> px = canvas.rgba();
        double covered = 0;
        for (std::size_t i = 3; i < px.size(); i += 4) covered += px[i] / 255.0;
        covered /= 4;  // pixels to design units
        double expected = c.area;
        if (std::string(c.label) == "lens") expected = 2 * (100 * std::acos(0.4) - 4 * std::sqrt(84.0));
        EXPECT_NEAR(covered, expected, expected * 0.02 + 1) << c.label;
    }
}

TEST(Canvas, AnOutlineSurroundsTheFillAndATranslucentFillHidesIt) {
    Canvas canvas(32, 32, 1);
    canvas.draw(circle({16, 16}, 8), {{1, 1, 1, 0.5f}, {0, 0, 0, 1}, 2});
    std::vector<std::uint8_t> px = canvas.rgba();
    auto at = [&](int x, int y) { return &px[(static_cast<std::size_t>(y) * 32 + x) * 4]; };
    EXPECT_EQ(at(16, 16)[0], 255);  // the centre is the fill's white, not outline showing through
    EXPECT_NEAR(at(16, 16)[3], 128, 1);
    EXPECT_EQ(at(24, 16)[0], 0);  // just outside the edge is outline
    EXPECT_EQ(at(24, 16)[3], 255);
    EXPECT_EQ(at(29, 16)[3], 0);  // beyond the outline nothing
}

}  // namespace
}  // namespace zh::art
