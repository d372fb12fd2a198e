// CPU time of one frame of the level-sized scene (render_scene.h): the engine's step and the
// renderer's drawing into SDL's software renderer on a 1280x720 surface. No display is needed, so
// this runs anywhere; bench_game_window measures the game's own scenes in a real window.
#include <benchmark/benchmark.h>

#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "render_scene.h"

namespace zh {
namespace {

// The bench scene with its engine, drawn into a software renderer on a plain surface.
struct OffscreenScene {
    static constexpr int width = 1280, height = 720;
    Engine engine{{.sound = false, .seed = 1}};
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
    sdl::Renderer sdlRenderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Scene> scene;

    OffscreenScene() {
        engine.input().setScreenSize(width, height);
        engine.screen().qualityLevel = highestQuality;
        renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{});
        scene = std::make_unique<Scene>(engine, "Bench");
        bench::buildWorld(*scene);
        bench::buildInterface(*scene);
        scene->wakeAll();
    }
    ~OffscreenScene() { scene.reset(); }  // the objects go while the engine still stands
    void frame() {
        engine.frame(1.0f / 60);
        renderer->draw(engine);
    }
};

void BM_DrawLevelFrame(benchmark::State& state) {
    OffscreenScene s;
    for (int i = 0; i < 3; ++i) s.frame();  // textures, copies and labels made
    for (auto _ : state) s.frame();
    state.counters["sprites"] = s.renderer->spritesDrawn();
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);

// The same frame with bursts busier than play makes them: a death's and a coin's burst every tenth
// frame around the view's centre (the counter shows the pieces alive), so every frame is drawn
// anew. state.range(0): 0 bursts alone; 1 with the screen fade running, as it does for a fifth of
// a second after a change of scene; 2 with a panel over the level; 3 with that panel opening and
// closing every fifth of a second, so it is fading most of the time.
void BM_DrawLevelFrameWithEffects(benchmark::State& state) {
    OffscreenScene s;
    GameObject* panel = state.range(0) >= 2 ? &bench::panel(*s.scene) : nullptr;
    for (int i = 0; i < 3; ++i) s.frame();
    Camera* camera = Camera::main(s.engine);
    Vec2 centre = camera ? camera->transform().position().xy() : Vec2{};
    const BurstStyle death{.count = 16, .speed = 6, .lifetime = 0.6f, .size = 0.22f, .gravity = 14,
                           .color = {1, 0.35f, 0.2f, 1}, .endColor = {0.5f, 0.1f, 0.1f, 0}, .flash = 1.2f};
    const BurstStyle coin{.count = 8, .speed = 2.2f, .lifetime = 0.4f, .size = 0.14f,
                          .color = {1, 0.92f, 0.35f, 1}, .endColor = {1, 1, 0.85f, 0}, .flash = 0.5f};
    int frame = 0;
    for (auto _ : state) {
        if (frame % 10 == 0) {
            s.engine.effects().burst(centre, death);
            s.engine.effects().burst(centre + Vec2{2, 1}, coin);
        }
        if (state.range(0) == 1) s.engine.effects().fadeIn();
        if (state.range(0) == 3 && frame % 12 == 0) panel->setActive(!panel->activeSelf());
        ++frame;
        s.frame();
    }
    state.counters["pieces"] = s.engine.effects().liveCount();
}
BENCHMARK(BM_DrawLevelFrameWithEffects)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The frame in play: the view moves on every frame (so no frame is a copy of the one before), in
// front of a plain sky sprite as the levels had (state.range(0) = 0), of the levels' parallax
// backdrops (1: the Main Camera template's sky and near hills, scrolling at their shares), or of
// the backdrop sky alone (2).
void BM_DrawScrollingLevelFrame(benchmark::State& state) {
    OffscreenScene s;
    Camera* camera = Camera::main(s.engine);
    if (!camera) return;
    if (GameObject* o = s.scene->find("background_hills")) o->setActive(false);
    if (state.range(0) > 0) {
        if (GameObject* o = s.scene->find("background_sky")) o->setActive(false);
        auto layer = [&](const char* sprite, Vec2 scroll, float height, float bottom, int order) -> Backdrop& {
            auto& b = s.scene->create(sprite, &camera->gameObject()).add<Backdrop>();
            b.sprite = sprite;
            b.scroll = scroll;
            b.height = height;
            b.bottom = bottom;
            b.sortingOrder = order;
            return b;
        };
        layer("backdrop_sky", {0.06f, 0.03f}, 1.25f, -0.12f, 0);
        if (state.range(0) == 1)
            layer("backdrop_near_hills", {0.25f, 0.1f}, 0.31f, 0.07f, 2).base = {0x65 / 255.0f, 0x9A / 255.0f, 0x5C / 255.0f, 1};
    }
    for (int i = 0; i < 3; ++i) s.frame();
    float x = 0;
    for (auto _ : state) {
        x = x > 8 ? -8 : x + 0.15f;  // 9 world units a second, back and forth over the scene
        camera->transform().setPosition({x, 0, -10});
        s.frame();
    }
}
BENCHMARK(BM_DrawScrollingLevelFrame)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The first frame of a scene: every sprite drawn by code and uploaded, fonts opened.
void BM_FirstFrame(benchmark::State& state) {
    for (auto _ : state) OffscreenScene().frame();
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zh

BENCHMARK_MAIN();
