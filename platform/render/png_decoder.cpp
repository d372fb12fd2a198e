/*
 * Turns PNG bytes into an RGBA surface: decodePng asks decoder for SDL_image's loading function,
 * found at run time, then runs it over the bytes in memory and converts the result.
 */
#include "platform/render/png_decoder.h"

#include <SDL_image.h>
#include <dlfcn.h>

#include <mutex>

namespace zh {

namespace {

using LoadPng = decltype(&IMG_LoadPNG_RW);

// SDL_image by its shared-object name, loaded once and kept for the rest of the process.
LoadPng decoder(std::string& error) {
    static std::once_flag once;
    static LoadPng load = nullptr;
    static std::string why;
    // A failed load is not retried: `why` keeps its reason and each later call returns it.
    std::call_once(once, [] {
        void* library = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library) load = reinterpret_cast<LoadPng>(dlsym(library, "IMG_LoadPNG_RW"));
        if (!load) why = std::string("the PNG decoder (SDL_image) cannot be loaded: ") + dlerror();
    });
    error = why;
    return load;
}

}  // namespace

sdl::Surface decodePng(const std::vector<std::uint8_t>& bytes, std::string& error) {
    LoadPng load = decoder(error);
    if (!load) return nullptr;
    // The stream reads `bytes` in place, so it is closed before returning.
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    sdl::Surface loaded(source ? load(source) : nullptr);
    if (source) SDL_RWclose(source);
    sdl::Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) error = SDL_GetError();
    return rgba;
}

}  // namespace zh
