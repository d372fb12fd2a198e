/*
 * Decides whether a recorded frame matches the last one and manages the screen-sized texture that
 * holds a repeated frame. begin() resets the recording, unchanged() compares it with the previous
 * one, and finish() in the header then draws, reuses or fills the kept texture.
 */
#include "platform/render/frame_cache.h"

#include <algorithm>

namespace zh {

bool operator==(const DrawCall& a, const DrawCall& b) {
    auto sameRect = [](const SDL_Rect& p, const SDL_Rect& q) { return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h; };
    // The source counts only when used, and coverage is compared by address, so bands altered in
    // place do not register as a change.
    return a.kind == b.kind && a.flipX == b.flipX && a.flipY == b.flipY && a.hasSource == b.hasSource &&
           a.texture == b.texture && a.serial == b.serial && (!a.hasSource || sameRect(a.source, b.source)) && a.centre == b.centre &&
           a.size == b.size && a.degrees == b.degrees && a.tint == b.tint && a.coverage == b.coverage;
}

FrameCache::FrameCache(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    targets_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
}

void FrameCache::begin(int width, int height, std::size_t version, const void* surface) {
    // Only this frame's state is reset; the previous calls, size and version stay for the
    // comparison.
    calls_.clear();
    surface_ = surface;
    width_ = width;
    height_ = height;
    version_ = version;
    mustDraw_ = false;
}

bool FrameCache::unchanged() const {
    return !mustDraw_ && width_ == previousWidth_ && height_ == previousHeight_ && version_ == previousVersion_ &&
           calls_ == previous_;
}

bool FrameCache::drawIntoKept() {
    if (!kept_ || keptWidth_ != width_ || keptHeight_ != height_) {
        // In the window's own format the copy onto the screen is a straight memory copy.
        SDL_Window* window = SDL_RenderGetWindow(renderer_);
        Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
        if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4) format = SDL_PIXELFORMAT_ARGB8888;
        kept_.reset(SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width_, height_));
        // The size is stored even if creation fails; the null texture alone makes the next call
        // try again.
        keptWidth_ = width_;
        keptHeight_ = height_;
        if (!kept_) return false;
        SDL_SetTextureBlendMode(kept_.get(), SDL_BLENDMODE_NONE);
    }
    // On success the target stays set, and finishKept() must restore it before showKept() copies
    // to the screen.
    return SDL_SetRenderTarget(renderer_, kept_.get()) == 0;
}

void FrameCache::showKept() { SDL_RenderCopy(renderer_, kept_.get(), nullptr, nullptr); }

}  // namespace zh
