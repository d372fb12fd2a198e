// The floor that scripts/bench compares the game with: a bare program that opens what the game
// opens (SDL video with a vsync renderer, SDL2_ttf with a font, an OpenAL device, an SQLite file
// and a Box2D world) and presents one cleared frame, then keeps clearing and presenting at 60
// frames a second, so its CPU time per frame and its memory are what any such program pays.
#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_ttf.h>
#include <box2d/box2d.h>
#include <sqlite3.h>

#include <filesystem>
#include <thread>
#include <unistd.h>

#include "render_measure.h"

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "no display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32);
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (context) alcMakeContextCurrent(context);
    auto dbPath = std::filesystem::temp_directory_path() / ("zonehop-floor-" + std::to_string(::getpid()) + ".db");
    sqlite3* db = nullptr;
    bool dbOpen = sqlite3_open(dbPath.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS k(key TEXT PRIMARY KEY, value)", nullptr, nullptr,
                               nullptr) == SQLITE_OK;
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    if (!renderer || !font || !dbOpen) {
        std::fprintf(stderr, "floor: cannot open everything: %s\n", SDL_GetError());
        return 1;
    }
    auto frame = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
        SDL_SetRenderDrawColor(renderer, 61, 51, 128, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    };
    frame();
    zh::bench::Measure measure;
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < measure.frames; ++i) {
        frame();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    measure.report("floor");
    world.reset();
    sqlite3_close(db);
    std::filesystem::remove(dbPath);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    TTF_CloseFont(font);
    TTF_Quit();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
