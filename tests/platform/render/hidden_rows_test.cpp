#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/hidden_rows.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace zh {
namespace {

TEST(HiddenRows, OnlyOpacityJoinedToTheScreensLowerEdgeHides) {
    HiddenRows rows;
    rows.begin(100, 50);
    EXPECT_EQ(rows.from(0, 100), 50) << "nothing drawn: nothing hidden";
    rows.cover(10, 20, 5, 15);  // floats above the edge
    EXPECT_EQ(rows.from(10, 20), 50);
    rows.cover(0, 60, 40, 50);  // stands on the edge
    rows.cover(0, 30, 30, 40);  // on that
    rows.cover(0, 30, 20, 29);  // a gap of a row below it: hides nothing
    EXPECT_EQ(rows.from(0, 30), 30);
    EXPECT_EQ(rows.from(0, 60), 40) << "the lowest hidden row over all the columns";
    EXPECT_EQ(rows.from(50, 100), 50) << "columns 60..99 hide nothing";
    rows.cover(-20, 200, -10, 60);  // reaching past every side
    EXPECT_EQ(rows.from(0, 100), 0);
    EXPECT_EQ(rows.from(120, 130), 50) << "off the screen";
}

// A level's layers on a software renderer: a sky, two rows of hills running off the lower edge,
// ground standing on it and more ground in front, a ledge floating across the view, a platform,
// a coin, and a button over everything.
struct HidingTest : testing::Test, test::RenderFixture {
    static constexpr int width = 320, height = 180;
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};  // as a window
    sdl::Renderer sdlRenderer{SDL_CreateSoftwareRenderer(surface.get())};
    Renderer renderer{sdlRenderer.get(), RendererOptions{}};
    GameObject* cameraObject = nullptr;

    HidingTest() {
        engine.screen().width = width;
        engine.screen().height = height;
        engine.input().setScreenSize(width, height);
        cameraObject = &scene.create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->add<Camera>().orthographicSize = 4;
        backdrop("Sky", "background_sky", 0, 1, 0, true);
        backdrop("Far Hills", "backdrop_far_hills", 1, 0.6f, -0.02f, false);
        backdrop("Near Hills", "backdrop_near_hills", 2, 0.42f, -0.04f, false);
        sprite("Ground", "ground_fill", {-2, -3}, {9, 2}, true, 0);
        sprite("Top", "ground", {-2, -1.5f}, {9, 1}, true, 1);
        sprite("Front", "ground_fill", {-1, -3.75f}, {3, 1.5f}, true, 4);  // over the ground's lower tiles
        sprite("Ledge", "ground_fill", {0, 2.5f}, {40, 1}, true, 0);  // floats across the whole view
        sprite("Platform", "platform", {3, 0}, {3, 0.75f}, false, 2);
        sprite("Coin", "coin_spin0", {1, -1.5f}, {}, false, 3);
        GameObject& canvas = scene.create("Canvas");
        canvas.add<Canvas>();
        GameObject& button = scene.create("Button", &canvas);
        button.add<RectTransform>().sizeDelta = {300, 300};
        button.get<RectTransform>()->anchoredPosition = {700, -350};
        button.add<Image>().sprite = "jump_button";
    }
    void backdrop(const char* name, const char* picture, int order, float high, float bottom, bool fill) {
        auto& b = scene.create(name).add<Backdrop>();
        b.sprite = picture;
        b.sortingOrder = order;
        b.height = high;
        b.bottom = bottom;
        b.fill = fill;
        b.scroll = {0.2f, 0.1f};
    }
    void sprite(const char* name, const char* picture, Vec2 at, Vec2 size, bool tiled, int order) {
        GameObject& o = scene.create(name);
        o.transform().setPosition({at.x, at.y, 0});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = picture;
        s.size = size;
        s.tiled = tiled;
        s.sortingOrder = order;
    }
    std::vector<std::uint8_t> frame(bool hiding) {
        renderer.setHiding(hiding);
        // Whatever a frame leaves undrawn shows in magenta instead of the last frame's pixels.
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
        renderer.draw(engine);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(surface->pitch) * height);
        std::memcpy(pixels.data(), surface->pixels, pixels.size());
        return pixels;
    }
};

// Where two frames differ: how many pixels, and the first (x, y down).
std::string difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int pitch) {
    std::size_t count = 0, first = a.size();
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0 && count++ == 0) first = i;
    if (count == 0) return "";
    return std::to_string(count) + " pixels, first at " + std::to_string(first % pitch / 4) + "," +
           std::to_string(first / pitch);
}

TEST_F(HidingTest, RowsLeftUndrawnUnderOpaqueLayersChangeNoPixel) {
    // At each place of the view the frame settles (scaled copies made), then is drawn without and
    // with hiding. A frame like the one before would be drawn through the kept frame
    // (frame_cache.h), so each compared frame follows one with the coin elsewhere.
    GameObject& coin = *scene.find("Coin");
    auto coinAt = [&](float x) { coin.transform().setPosition({x, -1.5f, 0}); };
    for (int step = 0; step < 8; ++step) {
        cameraObject->transform().setPosition({0.37f * step, 0, -10});
        for (int i = 0; i < 4; ++i) {
            coinAt(i % 2 ? 1.5f : 1.0f);
            frame(true);
        }
        coinAt(1.0f);
        std::vector<std::uint8_t> whole = frame(false);
        coinAt(1.5f);
        frame(true);
        coinAt(1.0f);
        EXPECT_EQ(difference(frame(true), whole, surface->pitch), "") << "step " << step;
    }
}

}  // namespace
}  // namespace zh
