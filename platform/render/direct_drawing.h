#pragma once
// Drawing straight into the surface of SDL's software renderer. That renderer draws into a surface
// in memory (the window's, or one a test gives it) through SDL's general blitters, one call at a
// time; the frame's upright pictures and fills are most of the work and are drawn here instead,
// by the loops of pixel_loops.h, from the pixels of the textures themselves. What this does not
// draw (turned pictures, pictures scaled as they are drawn) still goes through SDL, flushed at once
// so the order of the frame holds. A surface that keeps its pixels between frames also lets a frame
// that looks like the one before be no drawing at all (frame_cache.h).
//
// Only the software renderer keeps a streaming texture's pixels where its lock shows them, so only
// its textures are made streaming (makeTexture) and only with it is drawing direct; a start-up check
// that a texture's pixels read back as written guards the rest.
#include <cstdint>
#include <vector>

#include "platform/render/pixel_loops.h"
#include "platform/render/sdl_handles.h"

namespace zh {

// A texture of `format` holding `pixels` (rows `pitch` bytes apart), streaming where direct drawing
// can read it back, static elsewhere; nullptr if the renderer refused.
SDL_Texture* makeTexture(SDL_Renderer* renderer, Uint32 format, int width, int height, const void* pixels, int pitch);
// Every texture made by makeTexture or marked here gets a number of its own, so a texture made at
// the address of one since freed is not taken for it (0 for a texture never marked).
void markNewTexture(SDL_Texture* texture);
std::uint32_t textureSerial(SDL_Texture* texture);
// True for SDL's software renderer, whose streaming textures direct drawing reads.
bool readableTextures(SDL_Renderer* renderer);

// A texture's pixels, locked for reading while this lives; empty if the texture cannot be read.
class TexturePixels {
public:
    explicit TexturePixels(SDL_Texture* texture);
    ~TexturePixels();
    TexturePixels(const TexturePixels&) = delete;
    TexturePixels& operator=(const TexturePixels&) = delete;
    explicit operator bool() const { return picture_.data != nullptr; }
    const pixels::Picture& picture() const { return picture_; }
    Uint32 format() const { return format_; }

private:
    SDL_Texture* texture_;
    pixels::Picture picture_;
    Uint32 format_ = 0;
};

class DirectDrawing {
public:
    // `surface` is what a software renderer without a window draws into (nullptr when it has a
    // window or is not a software renderer); `allowed` false always draws through SDL.
    DirectDrawing(SDL_Renderer* renderer, SDL_Surface* surface, bool allowed);

    // Finds this frame's surface; false when the frame is to be drawn through SDL.
    bool begin(int width, int height);
    bool active() const { return target_.data != nullptr; }
    // The surface drawn into last; a new one (a resized window) holds nothing of earlier frames.
    const void* surfaceIdentity() const { return identity_; }

    // Draws `from` of the texture with its top-left at (x, y) (screen pixels, y down), clipped to
    // the screen; false, drawing nothing, when the texture's pixels cannot be read.
    bool draw(SDL_Texture* texture, SDL_Rect from, int x, int y, bool blend, pixels::Tint tint, bool flipX = false,
              bool flipY = false);
    void fill(SDL_Rect area, pixels::Tint colour, bool blend);  // clipped to the screen
    // From now on drawings land only inside `rects` (which must not overlap, must be in order of
    // their top rows and must outlive the clip), or anywhere again for nullptr; drawings through
    // SDL go by throughSdl().
    void clipTo(const std::vector<SDL_Rect>* rects) { clip_ = rects; }
    // Carries out `draw`, something drawn through SDL that may touch `area`, inside the clip, and
    // then at once, before anything is drawn here.
    template <class Draw>
    void throughSdl(const SDL_Rect& area, Draw&& draw);
    // After something drawn through SDL: carried out now, before anything is drawn here.
    void flushSdl();

private:
    SDL_Renderer* renderer_;
    SDL_Surface* surface_;
    bool allowed_ = false;
    pixels::Picture target_;
    const void* identity_ = nullptr;
    const std::vector<SDL_Rect>* clip_ = nullptr;
};

template <class Draw>
void DirectDrawing::throughSdl(const SDL_Rect& area, Draw&& draw) {
    if (!clip_) {
        draw();
    } else {
        for (const SDL_Rect& r : *clip_) {
            SDL_Rect inside{};
            if (!SDL_IntersectRect(&r, &area, &inside)) continue;
            SDL_RenderSetClipRect(renderer_, &r);
            draw();
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    flushSdl();
}

}  // namespace zh
