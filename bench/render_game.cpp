// The game's window on a level-sized scene (render_scene.h). Reports the same figures as
// render_floor: time to the first frame, CPU time per frame, peak memory.
#include "platform/render/window.h"
#include "render_measure.h"
#include "render_scene.h"

int main() {
    using namespace zh;
    Engine engine({.sound = false, .seed = 1});
    Scene scene(engine, "Bench");
    WindowOptions options;
    std::string error;
    auto window = Window::open(engine, options, error);
    if (!window) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bench::buildWorld(scene);
    bench::buildInterface(scene);
    scene.wakeAll();
    window->frame();
    double first = bench::millisecondsSinceLaunch();
    int frames = bench::frameCount();
    double cpu = bench::cpuSeconds();
    for (int i = 0; i < frames; ++i) window->frame();
    bench::report("game", first, (bench::cpuSeconds() - cpu) * 1000 / frames, frames);
    return 0;
}
