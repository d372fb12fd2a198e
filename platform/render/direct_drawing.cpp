/*
 * Copies textures and fills straight into the target surface's memory when SDL's software renderer
 * is in use. The constructor tests once whether locked textures can be read back; begin must then
 * accept a target of the expected size before draw and fill do anything. makeTexture creates the
 * streaming textures that draw can read, and TexturePixels holds one locked for the length of a
 * copy. Drawings and fills are cut to the target and to an optional list of clip rectangles.
 */
#include "platform/render/direct_drawing.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zh {

namespace {

// The layouts the loops know: blue, green, red and a fourth byte, in that order in memory.
bool knownFormat(Uint32 format) {
    return SDL_BYTEORDER == SDL_LIL_ENDIAN && (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888);
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

// Whether a streaming texture of `format` shows, locked, the pixels it was given.
bool readsBack(SDL_Renderer* renderer, Uint32 format) {
    // SDL promises only write access to locked pixels, so reading is tried out with two known
    // values, through the same makeTexture that real pictures can use.
    const std::uint32_t written[2] = {0x80402010u, 0xff0a0b0cu};
    sdl::Texture probe(makeTexture(renderer, format, 2, 1, written, sizeof written));
    TexturePixels read(probe.get());
    if (!read) return false;
    std::uint32_t seen[2];
    std::memcpy(seen, read.picture().row(0), sizeof seen);
    // The fourth byte of RGB888 carries no meaning and may come back changed, so it is left out of
    // the comparison.
    std::uint32_t mask = format == SDL_PIXELFORMAT_RGB888 ? 0x00ffffffu : 0xffffffffu;
    return (seen[0] & mask) == (written[0] & mask) && (seen[1] & mask) == (written[1] & mask);
}

// Clips a drawing of `from` at (x, y) to `area`; a mirrored drawing loses the far side of its
// source where the area cuts its near side.
bool clip(SDL_Rect& from, int& x, int& y, const SDL_Rect& area, bool flipX, bool flipY) {
    auto cut = [](int& start, int& size, int& at, int low, int high, bool flipped) {
        // These are the lengths sticking out at the low and high ends. A drawing 10 wide at -3, in
        // an area starting at 0, has before = 3: plain, it starts at source column 3; flipped, it
        // keeps columns 0 to 6, because the mirrored source's end lies on the left.
        int before = std::max(0, low - at), after = std::max(0, at + size - high);
        if (before + after >= size) return false;
        start += flipped ? after : before;
        size -= before + after;
        at += before;
        return true;
    };
    // A false result can leave from and x already cut, so callers either stop there or pass
    // copies.
    return cut(from.x, from.w, x, area.x, area.x + area.w, flipX) && cut(from.y, from.h, y, area.y, area.y + area.h, flipY);
}

// Counting starts at 1 so that 0 can stand for no texture or an unmarked one.
std::atomic<std::uint32_t> nextSerial{1};

}  // namespace

bool readableTextures(SDL_Renderer* renderer) { return isSoftware(renderer); }

void markNewTexture(SDL_Texture* texture) {
    if (texture) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(std::uintptr_t{nextSerial++}));
}

std::uint32_t textureSerial(SDL_Texture* texture) {
    return texture ? static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(SDL_GetTextureUserData(texture))) : 0;
}

SDL_Texture* makeTexture(SDL_Renderer* renderer, Uint32 format, int width, int height, const void* pixels, int pitch) {
    int access = readableTextures(renderer) && knownFormat(format) ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    // The local owner frees the texture if the upload fails; release hands it to the caller once
    // it is filled and marked.
    sdl::Texture texture(SDL_CreateTexture(renderer, format, access, width, height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, pixels, pitch) != 0) return nullptr;
    markNewTexture(texture.get());
    return texture.release();
}

TexturePixels::TexturePixels(SDL_Texture* texture) : texture_(texture) {
    int access = 0;
    // An early return leaves data unset, which tells the destructor that there is no lock to undo.
    if (!texture || SDL_QueryTexture(texture, &format_, &access, &picture_.width, &picture_.height) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING || !knownFormat(format_))
        return;
    void* data = nullptr;
    if (SDL_LockTexture(texture, nullptr, &data, &picture_.pitch) != 0) return;
    picture_.data = static_cast<std::uint8_t*>(data);
    picture_.alpha = format_ == SDL_PIXELFORMAT_ARGB8888;
}

TexturePixels::~TexturePixels() {
    if (picture_.data) SDL_UnlockTexture(texture_);
}

DirectDrawing::DirectDrawing(SDL_Renderer* renderer, SDL_Surface* surface, bool allowed)
    : renderer_(renderer), surface_(surface) {
    allowed_ = allowed && isSoftware(renderer) && readsBack(renderer, SDL_PIXELFORMAT_ARGB8888) &&
               readsBack(renderer, SDL_PIXELFORMAT_RGB888);
}

bool DirectDrawing::begin(int width, int height) {
    // Cleared first, so a refused begin does not leave an earlier target in use; SDL replaces a
    // window's surface when the window is resized.
    target_ = {};
    if (!allowed_) return false;
    SDL_Surface* surface = surface_;
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) surface = SDL_GetWindowSurface(window);
    if (!surface || !surface->format || !knownFormat(surface->format->format) || SDL_MUSTLOCK(surface) ||
        surface->w != width || surface->h != height)
        return false;
    // The software renderer may hold drawings not yet carried out.
    SDL_RenderFlush(renderer_);
    target_ = {static_cast<std::uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch,
               surface->format->format == SDL_PIXELFORMAT_ARGB8888};
    identity_ = surface;
    return true;
}

// False means the target or texture cannot be used and nothing was drawn. True also covers a
// drawing that lies wholly off the picture, the screen or the clip rectangles, where nothing is
// left to do.
bool DirectDrawing::draw(SDL_Texture* texture, SDL_Rect from, int x, int y, bool blend, pixels::Tint tint, bool flipX,
                         bool flipY) {
    if (!active()) return false;
    TexturePixels source(texture);
    if (!source) return false;
    const pixels::Picture& picture = source.picture();
    from.w = std::min(from.w, picture.width - from.x);
    from.h = std::min(from.h, picture.height - from.y);
    if (from.x < 0 || from.y < 0 || from.w <= 0 || from.h <= 0) return true;
    if (!clip(from, x, y, {0, 0, target_.width, target_.height}, flipX, flipY)) return true;
    if (!clip_) {
        pixels::draw(target_, x, y, picture, {from.x, from.y, from.w, from.h}, blend, tint, flipX, flipY);
        return true;
    }
    // Clip rectangles must not overlap, or a blended drawing would be laid twice on the shared
    // pixels. Fresh copies are cut for each one because clip changes its arguments.
    for (const SDL_Rect& r : *clip_) {
        if (r.y >= y + from.h) break;  // the rectangles go down the screen
        SDL_Rect part = from;
        int px = x, py = y;
        if (clip(part, px, py, r, flipX, flipY))
            pixels::draw(target_, px, py, picture, {part.x, part.y, part.w, part.h}, blend, tint, flipX, flipY);
    }
    return true;
}

void DirectDrawing::fill(SDL_Rect area, pixels::Tint colour, bool blend) {
    if (!active()) return;
    SDL_Rect screen{0, 0, target_.width, target_.height}, shown{};
    if (!SDL_IntersectRect(&area, &screen, &shown)) return;
    if (!clip_) return pixels::fill(target_, {shown.x, shown.y, shown.w, shown.h}, colour, blend);
    for (const SDL_Rect& r : *clip_) {
        if (r.y >= shown.y + shown.h) break;  // the rectangles go down the screen
        if (SDL_Rect part{}; SDL_IntersectRect(&shown, &r, &part))
            pixels::fill(target_, {part.x, part.y, part.w, part.h}, colour, blend);
    }
}

// SDL may queue its drawings, so those made before a direct drawing must be carried out first, or
// they would land on top of it later.
void DirectDrawing::flushSdl() {
    if (active()) SDL_RenderFlush(renderer_);
}

}  // namespace zh
