#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/content/fields.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"

namespace zh::test {

// An engine with one scene to build objects in, without the scene manager.
struct RenderFixture {
    Engine engine{{.sound = false, .seed = 1}};
    Scene scene{engine, "Test"};

    // An object named `name` at `at` showing `picture` (at `size`, or the picture's own size).
    SpriteRenderer& sprite(const char* name, const char* picture, Vec2 at, Vec2 size, bool tiled = false, int order = 0) {
        GameObject& o = scene.create(name);
        o.transform().setPosition({at.x, at.y, 0});
        auto& s = o.add<SpriteRenderer>();
        s.sprite = picture;
        s.size = size;
        s.tiled = tiled;
        s.sortingOrder = order;
        return s;
    }
};

// Draws into an SDL software renderer on a plain 200 × 100 surface, through a main camera showing
// 10 pixels per world unit on black: no window or display involved.
struct SoftwareScreen : RenderFixture {
    static constexpr int width = 200, height = 100;
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)};
    sdl::Renderer sdlRenderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<Renderer> renderer;
    Camera* camera = nullptr;

    explicit SoftwareScreen(std::string artDirectory = "") {
        engine.screen().width = width;
        engine.screen().height = height;
        engine.input().setScreenSize(width, height);
        renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{std::move(artDirectory)});
        GameObject& cam = scene.create("Main Camera");
        cam.setTag("MainCamera");
        camera = &cam.add<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = {0, 0, 0, 1};
    }
    // A pixel of the last drawing (RGBA), counted from the bottom-left.
    const std::uint8_t* at(int x, int yUp) const {
        return static_cast<const std::uint8_t*>(surface->pixels) + (height - 1 - yUp) * surface->pitch + x * 4;
    }
};

// Collects the names a component's describe() declares.
struct FieldNames : Fields {
    std::vector<std::string> names;
    Fields& visit(std::string_view name, FieldTarget, Range) override {
        names.emplace_back(name);
        return *this;
    }
};

}  // namespace zh::test
