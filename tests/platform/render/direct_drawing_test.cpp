#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "level_layers.h"
#include "platform/render/direct_drawing.h"
#include "platform/render/pixel_loops.h"
#include "platform/ui/image.h"

namespace zh {
namespace {

// The loops' pixels are within a level of the exact mix (worked out in floating point here), and
// their colours within the few levels of SDL's own blitter, whose shortcuts round less well, of
// what it draws (the alpha it leaves an opaque picture faded onto alpha is its own).
struct Reference {
    Uint32 sourceFormat, targetFormat;
    bool blend;
    pixels::Tint tint;
    const char* name;
};

TEST(PixelLoops, DrawAsSdlsBlitterDoesToWithinALevel) {
    const Reference cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true, {}, "see-through picture onto a window"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true, {255, 255, 255, 128}, "half faded"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true, {200, 90, 30, 255}, "tinted"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, true, {200, 90, 30, 77}, "tinted and faded"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, true, {}, "onto a picture with alpha"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, true, {90, 255, 255, 200}, "tinted onto alpha"},
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_RGB888, true, {255, 255, 255, 60}, "opaque picture faded"},
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, true, {255, 255, 255, 60}, "opaque faded onto alpha"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, false, {}, "replacing"},
        {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888, false, {}, "opaque onto alpha: made opaque"},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888, false, {40, 160, 250, 255}, "replacing, tinted"},
    };
    std::mt19937 random(7);
    // Every alpha from clear to solid, runs of clear and solid pixels (the vector loop's shortcuts)
    // and widths that leave the loop a tail.
    auto pixel = [&](int x, int y) {
        std::uint32_t p = random();
        if (y % 3 == 1) p = (p & 0x00ffffffu) | (x % 8 < 4 ? 0u : 0xff000000u);
        return p;
    };
    for (const Reference& c : cases) {
        for (int width : {1, 3, 4, 7, 9, 37}) {
            const int height = 6;
            sdl::Surface source(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, c.sourceFormat));
            sdl::Surface sdlTarget(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, c.targetFormat));
            sdl::Surface ours(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, c.targetFormat));
            sdl::Surface before(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, c.targetFormat));
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    static_cast<std::uint32_t*>(source->pixels)[y * source->pitch / 4 + x] = pixel(x, y);
                    std::uint32_t under = random();
                    static_cast<std::uint32_t*>(sdlTarget->pixels)[y * sdlTarget->pitch / 4 + x] = under;
                    static_cast<std::uint32_t*>(ours->pixels)[y * ours->pitch / 4 + x] = under;
                    static_cast<std::uint32_t*>(before->pixels)[y * before->pitch / 4 + x] = under;
                }
            SDL_SetSurfaceBlendMode(source.get(), c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetSurfaceColorMod(source.get(), c.tint.r, c.tint.g, c.tint.b);
            SDL_SetSurfaceAlphaMod(source.get(), c.tint.a);
            ASSERT_EQ(SDL_BlitSurface(source.get(), nullptr, sdlTarget.get(), nullptr), 0) << SDL_GetError();
            auto picture = [](SDL_Surface* s) {
                return pixels::Picture{static_cast<std::uint8_t*>(s->pixels), s->w, s->h, s->pitch,
                                       s->format->format == SDL_PIXELFORMAT_ARGB8888};
            };
            pixels::draw(picture(ours.get()), 0, 0, picture(source.get()), {0, 0, width, height}, c.blend, c.tint);
            int fromExact = 0, fromSdl = 0;
            bool alpha = c.targetFormat == SDL_PIXELFORMAT_ARGB8888;
            const std::uint8_t tint[4] = {c.tint.b, c.tint.g, c.tint.r, 255};
            auto bytes = [](SDL_Surface* s, int i) -> const std::uint8_t* {
                return static_cast<const std::uint8_t*>(s->pixels) + i / s->w * s->pitch + i % s->w * 4;
            };
            for (int i = 0; i < width * height; ++i) {
                const std::uint8_t *src = bytes(source.get(), i), *sdl = bytes(sdlTarget.get(), i);
                const std::uint8_t *got = bytes(ours.get(), i), *below = bytes(before.get(), i);
                double sa = c.sourceFormat == SDL_PIXELFORMAT_ARGB8888 ? src[3] / 255.0 : 1;
                double a = c.blend ? sa * c.tint.a / 255.0 : 1;
                for (int k = 0; k < (alpha ? 4 : 3); ++k) {
                    double s = k == 3 ? 255 : src[k] * tint[k] / 255.0;
                    double exact = k == 3 && !c.blend ? sa * 255 : s * a + below[k] * (1 - a);
                    fromExact = std::max(fromExact, static_cast<int>(std::lround(std::fabs(got[k] - exact) + 0.49)));
                    if (k < 3) fromSdl = std::max(fromSdl, std::abs(got[k] - sdl[k]));
                }
            }
            EXPECT_LE(fromExact, 1) << c.name << ", " << width << " pixels wide";
            EXPECT_LE(fromSdl, 3) << c.name << ", " << width << " pixels wide";
        }
    }
}

TEST(PixelLoops, AMirroredDrawingLandsFlippedAndFillsStayInTheirRectangle) {
    std::vector<std::uint32_t> source{1, 2, 3, 4, 5, 6}, target(12, 0);  // 3 x 2 onto 4 x 3
    pixels::Picture from{reinterpret_cast<std::uint8_t*>(source.data()), 3, 2, 12, false};
    pixels::Picture onto{reinterpret_cast<std::uint8_t*>(target.data()), 4, 3, 16, false};
    pixels::draw(onto, 1, 1, from, {1, 0, 2, 2}, false, {}, true, true);  // columns 1..2 of both rows
    EXPECT_EQ(target, (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 6, 5, 0, 0, 3, 2, 0}));
    pixels::fill(onto, {0, 0, 2, 1}, {0x10, 0x20, 0x30, 255}, false);
    EXPECT_EQ(target[0], 0xff102030u);
    EXPECT_EQ(target[1], 0xff102030u);
    EXPECT_EQ(target[2], 0u) << "outside the filled rectangle";
}

// The level's layers, with a turned coin (drawn by SDL in the middle of the frame), a mirrored
// platform, a see-through tinted ground, a see-through panel and an opaque bar at the lower edge,
// drawn straight into the surface (leaving undrawn what later opaque drawings hide) and drawn
// whole through SDL, at several places of the view.
struct DirectDrawingTest : testing::Test, test::LevelLayers {
    Renderer direct{sdlRenderer.get(), options(surface.get(), true)};
    Renderer throughSdl{sdlRenderer.get(), options(nullptr, false)};
    static RendererOptions options(SDL_Surface* drawnInto, bool directly) {
        RendererOptions o;
        o.surface = drawnInto;
        o.direct = directly;
        return o;
    }

    DirectDrawingTest() {
        throughSdl.setHiding(false);  // the reference draws every row
        sprite("Turned", "coin_spin0", {-1, 0.5f}, {}, false, 3);
        scene.find("Turned")->transform().setRotation({0, 0, 30});
        // On whole pixels at every place the test puts the view (22.5 pixels a unit), where SDL's
        // own rounding of a mirrored drawing agrees with the upright drawing's.
        sprite("Mirrored", "platform", {-2, -0.4f}, {4, 0.8f}, false, 2);
        scene.find("Mirrored")->get<SpriteRenderer>()->flipX = true;
        sprite("Faded", "ground", {2, 1}, {3, 1}, true, 5);
        scene.find("Faded")->get<SpriteRenderer>()->color = {1, 0.6f, 0.6f, 0.5f};
        GameObject& panel = scene.create("Panel", scene.find("Canvas"));
        panel.add<RectTransform>().sizeDelta = {500, 300};
        panel.add<Image>().color = {0.1f, 0.1f, 0.3f, 0.6f};
        // An opaque bar along the lower edge: what it hides of the world is left undrawn.
        GameObject& bar = scene.create("Bar", scene.find("Canvas"));
        bar.add<RectTransform>().sizeDelta = {2400, 200};
        bar.get<RectTransform>()->anchoredPosition = {0, -480};
        bar.add<Image>().color = {0.2f, 0.3f, 0.2f, 1};
    }
};

// How two frames differ: the largest difference of a channel, and the pixels differing by more
// than `allowed` (with the first of them).
std::string difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int pitch, int allowed) {
    int worst = 0;
    std::size_t over = 0, first = 0;
    for (std::size_t i = 0; i < a.size(); i += 4) {
        int most = 0;
        for (int k = 0; k < 3; ++k) most = std::max(most, std::abs(a[i + k] - b[i + k]));
        worst = std::max(worst, most);
        if (most > allowed && over++ == 0) first = i;
    }
    if (over == 0) return "";
    return std::to_string(over) + " pixels differ by up to " + std::to_string(worst) + ", first at " +
           std::to_string(first % pitch / 4) + "," + std::to_string(first / pitch);
}

TEST_F(DirectDrawingTest, AFrameLooksAsDrawnThroughSdl) {
    GameObject& coin = *scene.find("Coin");
    for (int step = 0; step < 6; ++step) {
        cameraObject->transform().setPosition({0.4f * step, 0.4f * step, -10});
        // Each renderer settles at this place (copies made); the coin moves between frames so no
        // frame is the one before.
        for (int i = 0; i < 4; ++i) {
            coin.transform().setPosition({i % 2 ? 1.5f : 1.0f, -1.5f, 0});
            frame(direct);
            frame(throughSdl);
        }
        coin.transform().setPosition({1.0f, -1.5f, 0});
        std::vector<std::uint8_t> sdl = frame(throughSdl), ours = frame(direct);
        EXPECT_TRUE(direct.drawsDirectly());
        EXPECT_FALSE(throughSdl.drawsDirectly());
        // SDL's blending rounds up to three levels off, and see-through layers over each other
        // add that up.
        EXPECT_EQ(difference(ours, sdl, surface->pitch, 6), "") << "step " << step;
    }
}

TEST_F(DirectDrawingTest, AFrameLikeTheOneBeforeIsNotDrawnAtAll) {
    for (int i = 0; i < 4; ++i) frame(direct);  // pictures and copies made
    std::vector<std::uint8_t> drawn = frame(direct);
    // The surface holds the last frame: magenta put over it stays, as nothing is drawn.
    std::vector<std::uint8_t> kept = frame(direct, false);
    EXPECT_TRUE(direct.lastFrameReused());
    std::vector<std::uint8_t> magenta(kept.size());
    for (std::size_t i = 0; i < magenta.size(); i += 4) std::memcpy(&magenta[i], "\xff\x00\xff\x00", 4);
    EXPECT_EQ(difference(kept, magenta, surface->pitch, 0), "");
    scene.find("Coin")->transform().setPosition({1.5f, -1.5f, 0});
    std::vector<std::uint8_t> changed = frame(direct, false);
    EXPECT_FALSE(direct.lastFrameReused()) << "a change is drawn";
    EXPECT_EQ(difference(changed, magenta, surface->pitch, 0).empty(), false);
    EXPECT_NE(difference(changed, drawn, surface->pitch, 0), "");
}

// Drawn over the last frame, a frame is drawn only where it differs from it: backdrops moved
// sideways change only around the places their rows change colour. Whatever moves (the view
// sideways and up, a coin, a turned coin drawn by SDL, a see-through panel), each such frame is
// the same frame drawn whole, pixel for pixel.
TEST_F(DirectDrawingTest, AFrameDrawnWhereItChangedLooksAsDrawnWhole) {
    GameObject& coin = *scene.find("Coin");
    GameObject& turned = *scene.find("Turned");
    Image& panel = *scene.find("Canvas/Panel")->get<Image>();
    struct Step {
        Vec2 view;     // units the view moves
        float coinAt;  // the coin's x
        float turn;    // the turned coin's angle
        float panelAlpha;
    };
    const Step steps[] = {
        {{0, 0}, 1.0f, 30, 0.6f},     {{0.05f, 0}, 1.0f, 30, 0.6f},  {{0.4f, 0}, 1.0f, 30, 0.6f},
        {{0, 0}, 1.5f, 30, 0.6f},     {{0, 0}, 1.5f, 45, 0.6f},      {{0, 0.3f}, 1.5f, 45, 0.6f},
        {{-0.7f, -0.2f}, 1.2f, 45, 0.6f}, {{0, 0}, 1.2f, 45, 0.3f},  {{3.0f, 0}, 1.2f, 60, 0.3f},
        {{0, 1.0f}, 1.2f, 60, 0.3f},  {{0.5f, -2.0f}, 1.2f, 60, 0.3f}, {{0.25f, 0.45f}, 1.2f, 60, 0.3f},
        {{-0.25f, -0.45f}, 1.2f, 60, 0.3f}, {{0.3f, -0.5f}, 1.2f, 60, 0.3f},
    };
    // Each state is first drawn whole, after the state before, so both drawings of it use the
    // same copies of its pictures.
    auto show = [&](std::size_t i) {
        Vec2 view{0, 0};
        for (std::size_t k = 0; k <= i; ++k) view = view + steps[k].view;
        cameraObject->transform().setPosition({view.x, view.y, -10});
        coin.transform().setPosition({steps[i].coinAt, -1.5f, 0});
        turned.transform().setRotation({0, 0, steps[i].turn});
        panel.color.a = steps[i].panelAlpha;
    };
    for (std::size_t i = 1; i < std::size(steps); ++i) {
        show(i);
        frame(direct);
        std::vector<std::uint8_t> whole = frame(direct);
        show(i - 1);
        frame(direct);
        frame(direct);
        show(i);
        std::vector<std::uint8_t> kept = drawn(direct);
        long changed = direct.changedPixels();
        EXPECT_EQ(difference(kept, whole, surface->pitch, 0), "") << "step " << i;
        EXPECT_TRUE(changed >= 0 && changed < width * height) << "step " << i << " drew " << changed << " pixels";
        if (steps[i].view == Vec2{0, 0}) {
            EXPECT_LT(changed, width * height / 8) << "step " << i << ": the view stood";
        }
    }
}

// With only the backdrops on the screen, a view moving a pixel or two at a time moves them up,
// down and sideways at once: each frame drawn over the last looks as drawn whole, and draws only
// part of the screen (a row landing where its neighbour was changes where the two differ).
TEST_F(DirectDrawingTest, BackdropsMovedAPixelAtATimeChangeWhereTheirRowsDiffer) {
    for (const char* name : {"Ground", "Top", "Front", "Ledge", "Platform", "Coin", "Turned", "Mirrored", "Faded", "Canvas"})
        scene.find(name)->setActive(false);
    const Vec2 steps[] = {{0.05f, 0.45f}, {0.25f, -0.45f}, {-0.3f, 0.9f}, {0.1f, -0.45f}, {0.45f, 0.45f}};
    Vec2 view{0, 0};
    for (int i = 0; i < 4; ++i) frame(direct);  // pictures and copies made
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        view = view + steps[i];
        cameraObject->transform().setPosition({view.x, view.y, -10});
        std::vector<std::uint8_t> kept = drawn(direct);
        long changed = direct.changedPixels();
        EXPECT_TRUE(changed >= 0 && changed < width * height / 2) << "step " << i << " drew " << changed << " pixels";
        EXPECT_EQ(difference(kept, frame(direct), surface->pitch, 0), "") << "step " << i;
    }
}

// A picture shown at a new size is drawn scaled until its copy at that size is made (the next
// frame); the frame that first draws it from the copy draws it again there, though its calls are
// the same, and only around it.
TEST_F(DirectDrawingTest, APictureDrawnScaledIsDrawnAgainFromItsCopy) {
    SpriteRenderer& coin = *scene.find("Coin")->get<SpriteRenderer>();
    for (int i = 0; i < 4; ++i) frame(direct);  // pictures and copies made
    coin.size = {1.37f, 1.37f};                 // a size with no copy yet
    drawn(direct);
    std::vector<std::uint8_t> kept = drawn(direct);
    long changed = direct.changedPixels();
    EXPECT_FALSE(direct.lastFrameReused());
    EXPECT_TRUE(changed > 0 && changed < width * height / 8) << changed << " pixels drawn";
    EXPECT_EQ(difference(kept, frame(direct), surface->pitch, 0), "");
}

// A background cropped to the window's shape (a menu's) is drawn from a copy at the shown size, so
// a change over it draws only around the change, not the whole background scaled again.
TEST_F(DirectDrawingTest, AChangeOverACroppedBackgroundDrawsOnlyAroundIt) {
    GameObject& canvas = *scene.find("Canvas");
    GameObject& back = scene.create("Background", &canvas);
    auto& whole = back.add<RectTransform>();
    whole.anchorMin = {0, 0};
    whole.anchorMax = {1, 1};
    whole.sizeDelta = {1920, 1080};  // twice the screen each way, as a large copy would be
    Image& background = back.add<Image>();
    background.sprite = "background_menu";
    background.coverAspect = true;
    GameObject& light = scene.create("Light", &canvas);
    light.add<RectTransform>().sizeDelta = {120, 120};
    Image& dot = light.add<Image>();
    dot.color = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) frame(direct);  // pictures and copies made
    dot.color = {0, 1, 0, 1};
    std::vector<std::uint8_t> kept = drawn(direct);
    long changed = direct.changedPixels();
    EXPECT_TRUE(changed > 0 && changed < width * height / 8) << changed << " pixels drawn";
    EXPECT_EQ(difference(kept, frame(direct), surface->pitch, 0), "");
}

}  // namespace
}  // namespace zh
