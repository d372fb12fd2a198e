/*
 * Renders the world once, offscreen, with the engine's main camera temporarily framed around the
 * bounds of the sprites, and can hand the pixels on to the PNG writer. drawLevelPicture gathers
 * the bounds first, then changes sprites, backdrops, screen and camera; a Borrowed object on its
 * stack undoes those changes on each return. Failures come back as an empty picture with the error
 * filled in, which writeLevelPicture recognises by the empty pixel vector.
 */
#include "platform/render/level_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/png.h"
#include "platform/render/roster.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/sprite_renderer.h"

namespace zh {

namespace {

// Starts inside out, so the first point added sets both corners, and a box without points is known
// by its min.x lying above its max.x.
struct Bounds {
    Vec2 min{1e30f, 1e30f};
    Vec2 max{-1e30f, -1e30f};
    bool empty() const { return min.x > max.x; }
    void add(Vec2 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
};

// The walk begins at t itself, so a transform counts as being under itself.
bool under(const Transform& t, const Transform& ancestor) {
    for (const Transform* at = &t; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

// The world sprites' extent, and the sprites that travel with the camera (kept out of it).
Bounds worldBounds(Engine& engine, const Camera& camera, std::vector<SpriteRenderer*>& withCamera) {
    Bounds bounds;
    for (SpriteRenderer* s : Roster<SpriteRenderer>::members()) {
        if (&s->engine() != &engine || !s->visible()) continue;
        if (under(s->transform(), camera.transform())) {
            withCamera.push_back(s);
            continue;
        }
        Affine m = s->transform().localToWorld();
        // A size without two positive sides is measured as one unit square. All four corners are
        // needed because a rotation can make any of them the outermost.
        Vec2 half = (s->size.x > 0 && s->size.y > 0 ? s->size : Vec2{1, 1}) * 0.5f;
        for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y}, Vec2{half.x, half.y}})
            bounds.add(m.apply(corner));
    }
    return bounds;
}

// What the picture changes and puts back, whatever way it ends.
struct Borrowed {
    Engine& engine;
    Camera& camera;
    std::vector<SpriteRenderer*> hidden;
    std::vector<Backdrop*> backdrops;  // screen-space layers have no place in a picture of the world
    // These initialisers read engine and camera, which must therefore stay declared above them;
    // they run as the object is built, before drawLevelPicture alters anything.
    Screen screen = engine.screen();
    Vec3 position = camera.transform().position();
    float size = camera.orthographicSize;
    Vec2 viewShift = camera.viewShift;
    float viewZoom = camera.viewZoom;
    ~Borrowed() {
        camera.viewShift = viewShift;
        camera.viewZoom = viewZoom;
        for (SpriteRenderer* s : hidden) s->enabled = true;
        for (Backdrop* b : backdrops) b->enabled = true;
        camera.orthographicSize = size;
        camera.transform().setPosition(position);
        engine.screen() = screen;
    }
};

}  // namespace

LevelPicture drawLevelPicture(Engine& engine, const RendererOptions& options, int width, std::string& error) {
    if (width < 64 || width > levelPictureMaxSide) {
        error = "the picture's width must be 64 to " + std::to_string(levelPictureMaxSide) + " pixels";
        return {};
    }
    Camera* camera = Camera::main(engine);
    if (!camera) {
        error = "the scene has no active camera";
        return {};
    }
    Borrowed borrowed{engine, *camera, {}, {}};
    Bounds bounds = worldBounds(engine, *camera, borrowed.hidden);
    if (bounds.empty()) {
        error = "the scene draws no world sprite";
        return {};
    }
    Vec2 extent = bounds.max - bounds.min;
    // A world of 100 by 20 gets a margin of 2.5 and becomes 105 by 25. The constant half unit
    // keeps the division below from meeting a zero width.
    float margin = std::max(extent.x, extent.y) * 0.02f + 0.5f;
    extent = extent + Vec2{2 * margin, 2 * margin};
    // At a width of 2100 that world gets 2100 * 25 / 105 = 500 rows. A very flat or very tall
    // world meets the clamp, and the picture then no longer has its shape.
    int height = std::clamp(static_cast<int>(std::lround(width * extent.y / extent.x)), 64, levelPictureMaxSide);

    // Declared before the renderer so that it is destroyed after it: the renderer draws into this
    // surface.
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    sdl::Renderer software(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!software) {
        error = std::string("no software renderer: ") + SDL_GetError();
        return {};
    }
    for (SpriteRenderer* s : borrowed.hidden) s->enabled = false;
    // Just the backdrops that were enabled are recorded, so one that was already off stays off
    // afterwards.
    for (Backdrop* b : Roster<Backdrop>::members())
        if (&b->engine() == &engine && b->enabled) {
            b->enabled = false;
            borrowed.backdrops.push_back(b);
        }
    engine.screen().width = width;
    engine.screen().height = height;
    engine.screen().qualityLevel = highestQuality;
    Vec2 centre = (bounds.min + bounds.max) * 0.5f;
    camera->transform().setPosition({centre.x, centre.y, borrowed.position.z});
    // Half the visible height: the larger of the world's own height and the height at which its
    // width fits, so both sides fit even after the clamp.
    camera->orthographicSize = std::max(extent.y, extent.x / engine.screen().aspect()) / 2;
    camera->viewShift = {};
    camera->viewZoom = 1;

    Renderer renderer(software.get(), options);
    renderer.draw(engine, false);
    LevelPicture picture{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    if (SDL_RenderReadPixels(software.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.rgba.data(), width * 4) != 0) {
        error = std::string("the picture could not be read: ") + SDL_GetError();
        return {};
    }
    // Alpha is the fourth byte of each RGBA32 pixel, whatever the byte order of the machine.
    for (std::size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return picture;
}

bool writeLevelPicture(Engine& engine, const RendererOptions& options, const std::string& path, int width,
                       std::string& error) {
    LevelPicture picture = drawLevelPicture(engine, options, width, error);
    if (picture.rgba.empty()) return false;
    if (!writePng(path, picture.width, picture.height, picture.rgba)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace zh
