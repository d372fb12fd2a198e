#pragma once
#include <cstring>
#include <vector>

#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace zh::test {

// A level's layers on a software renderer: a sky, two rows of hills running off the lower edge,
// ground standing on it and more ground in front, a ledge floating across the view, a platform,
// a coin, and a button over everything.
struct LevelLayers : RenderFixture {
    static constexpr int width = 320, height = 180;
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};  // as a window
    sdl::Renderer sdlRenderer{SDL_CreateSoftwareRenderer(surface.get())};
    GameObject* cameraObject = nullptr;

    LevelLayers() {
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
    // A frame drawn whole by `renderer` into the surface; whatever it leaves undrawn shows in
    // magenta instead of the last frame's pixels. With `whole` false the renderer is not told the
    // surface no longer shows its last frame, so it may draw only what changed.
    std::vector<std::uint8_t> frame(Renderer& renderer, bool whole = true) {
        SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 255, 0, 255, 255));
        if (whole) renderer.forgetFrame();
        return drawn(renderer);
    }
    // A frame drawn over the last one left in the surface.
    std::vector<std::uint8_t> drawn(Renderer& renderer) {
        renderer.draw(engine);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(surface->pitch) * height);
        std::memcpy(pixels.data(), surface->pixels, pixels.size());
        return pixels;
    }
};

}  // namespace zh::test
