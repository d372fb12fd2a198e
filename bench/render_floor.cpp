// The floor for the render benchmark: a bare SDL window that clears and presents, capped the way
// the game caps its frames. Whatever the game costs beyond this is its own.
#include <SDL.h>

#include <thread>

#include "render_measure.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 135, 199, 242, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    frame();
    double first = zh::bench::millisecondsSinceLaunch();
    int frames = zh::bench::frameCount();
    double cpu = zh::bench::cpuSeconds();
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    zh::bench::report("floor", first, (zh::bench::cpuSeconds() - cpu) * 1000 / frames, frames);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
