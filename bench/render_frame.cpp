// CPU time of one frame of the level-sized scene (render_scene.h): the engine's step and the
// renderer's drawing into SDL's software renderer on a 1280x720 surface. No display is needed, so
// this runs anywhere; scripts/bench-render measures the same scene in a real window.
#include <benchmark/benchmark.h>

#include "platform/render/renderer.h"
#include "render_scene.h"

namespace zh {
namespace {

void BM_DrawLevelFrame(benchmark::State& state) {
    constexpr int width = 1280, height = 720;
    Engine engine({.sound = false, .seed = 1});
    engine.input().setScreenSize(width, height);
    engine.screen().qualityLevel = highestQuality;
    sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
    sdl::Renderer sdlRenderer(SDL_CreateSoftwareRenderer(surface.get()));
    Renderer renderer(sdlRenderer.get(), {});
    Scene scene(engine, "Bench");
    bench::buildWorld(scene);
    bench::buildInterface(scene);
    scene.wakeAll();
    for (int i = 0; i < 3; ++i) {  // textures, copies and labels made
        engine.frame(1.0f / 60);
        renderer.draw(engine);
    }
    for (auto _ : state) {
        engine.frame(1.0f / 60);
        renderer.draw(engine);
    }
    state.counters["sprites"] = renderer.spritesDrawn();
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);

// The first frame of a scene: every sprite drawn by code and uploaded, fonts opened.
void BM_FirstFrame(benchmark::State& state) {
    constexpr int width = 1280, height = 720;
    for (auto _ : state) {
        Engine engine({.sound = false, .seed = 1});
        engine.input().setScreenSize(width, height);
        engine.screen().qualityLevel = highestQuality;
        sdl::Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888));
        sdl::Renderer sdlRenderer(SDL_CreateSoftwareRenderer(surface.get()));
        Renderer renderer(sdlRenderer.get(), {});
        Scene scene(engine, "Bench");
        bench::buildWorld(scene);
        bench::buildInterface(scene);
        scene.wakeAll();
        engine.frame(1.0f / 60);
        renderer.draw(engine);
    }
}
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zh

BENCHMARK_MAIN();
