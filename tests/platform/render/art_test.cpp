#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "platform/render/animation_controllers.h"
#include "platform/render/art/drawn_ahead.h"
#include "platform/render/art/sprite_library.h"
#include "tests/support/sprite_stats.h"

namespace zh::art {
namespace {

// Every sprite of the platform's own that scenes and animators name.
std::vector<std::string> neededNames() {
    std::vector<std::string> names;
    const AnimationController* coin = findAnimationController("Coin");
    for (int s = 0; s < static_cast<int>(coin->states.size()); ++s)
        for (int f = 0; f < coin->states[s].frames; ++f) names.push_back(animationFrameName(*coin, 0, s, f));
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
    for (const SpriteDef& def : spriteCatalogue()) test::expectFinishedDrawing(def);
}

// A family the game would add: drawn on demand, a second add of the same source counts once,
// and a name the catalogue already holds keeps its first drawing.
void addTestSprites(std::vector<SpriteDef>& out) {
    SpriteDef marker;
    marker.name = "test_marker";
    marker.draw = [](Canvas& c) { c.draw(circle({32, 32}, 20), outlined({0.9f, 0.2f, 0.2f, 1})); };
    out.push_back(marker);
    SpriteDef clash;
    clash.name = "ground";
    clash.draw = [](Canvas&) {};
    out.push_back(clash);
}

TEST(SpriteLibrary, AddedSourcesJoinTheCatalogueOnceWithoutMovingWhatWasFound) {
    const SpriteDef* ground = findSprite("ground");
    std::size_t before = spriteCatalogue().size();
    addSpriteSource(addTestSprites);
    addSpriteSource(addTestSprites);
    addSpriteSource(nullptr);
    EXPECT_EQ(spriteCatalogue().size(), before + 1);
    ASSERT_NE(findSprite("test_marker"), nullptr);
    EXPECT_EQ(findSprite("ground"), ground) << "the platform's drawing stays where it was";
    EXPECT_FALSE(drawSprite(*findSprite("test_marker"), 1).empty());
}

TEST(SpriteLibrary, AHigherScaleGivesMorePixelsForTheSameWorldSize) {
    const SpriteDef& def = *findSprite("platform");
    SpriteImage one = drawSprite(def, 1), two = drawSprite(def, 2);
    EXPECT_EQ(two.width, one.width * 2);
    EXPECT_EQ(two.height, one.height * 2);
    EXPECT_FLOAT_EQ(one.width / one.pixelsPerUnit, two.width / two.pixelsPerUnit);
    EXPECT_FLOAT_EQ(one.width / one.pixelsPerUnit, 3.0f);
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

// Drawings made ahead are the drawings the renderer would make, handed out once each, those
// asked for later as well; a sprite not among them, or one taken already, is the caller's to
// draw. Once stopped, the helpers start no more, and what they left is drawn on taking. Dropping
// them before anything is taken waits for no more than what is under way.
TEST(DrawnAhead, HandsOutEachDrawingOnceAsDrawSpriteMakesIt) {
    const std::vector<std::string_view> names{"ui_panel", "icon_play", "icon_star", "ui_button", "icon_play"};
    std::vector<const SpriteDef*> defs;
    for (std::string_view name : names) defs.push_back(findSprite(name));
    const std::vector<const SpriteDef*> later{findSprite("icon_lock"), defs[2]};
    ASSERT_EQ(std::count(defs.begin(), defs.end(), nullptr) + std::count(later.begin(), later.end(), nullptr), 0);
    for (auto [density, stopped] : {std::pair{1.0f, false}, std::pair{1.5f, true}}) {
        DrawnAhead ahead(defs, density, later);
        if (stopped) ahead.stop();
        EXPECT_EQ(ahead.density(), density);
        for (const SpriteDef* def : {defs[1], defs[0], later[0], defs[3], defs[2]}) {
            std::optional<SpriteImage> image = ahead.take(*def);
            ASSERT_TRUE(image) << def->name;
            SpriteImage drawn = drawSprite(*def, density);
            EXPECT_EQ(image->width, drawn.width) << def->name;
            EXPECT_EQ(image->rgba, drawn.rgba) << def->name;
            EXPECT_FALSE(ahead.take(*def)) << def->name << " a second time";
        }
        EXPECT_FALSE(ahead.take(*findSprite("icon_close")));
    }
    DrawnAhead dropped(defs, 2, later);  // destroyed at once: helpers stop after their drawing under way
}

}  // namespace
}  // namespace zh::art
