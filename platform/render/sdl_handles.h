/*
 * Gives unique_ptr one deleter with an overload for each SDL type, so the pointer's type picks the
 * matching closing call.
 */
#pragma once
// Owning handles for SDL objects, so every exit path frees what it made.
#include <memory>

#include <SDL.h>
#include <SDL_ttf.h>

namespace zh::sdl {

// unique_ptr skips this call for a null pointer. SDL_DestroyRenderer also frees the textures made
// with it, so a Texture handle must go before its Renderer.
struct Deleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using Window = std::unique_ptr<SDL_Window, Deleter>;
using Renderer = std::unique_ptr<SDL_Renderer, Deleter>;
using Texture = std::unique_ptr<SDL_Texture, Deleter>;
using Surface = std::unique_ptr<SDL_Surface, Deleter>;
using Font = std::unique_ptr<TTF_Font, Deleter>;
using GameController = std::unique_ptr<SDL_GameController, Deleter>;

}  // namespace zh::sdl
