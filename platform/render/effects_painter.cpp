// Draws the engine's effects: the pieces over the world, under the interface, and the screen fade
// over everything.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"

namespace zh {

void Renderer::drawEffects(Engine& engine, const Camera* camera) {
    if (!camera) return;
    float perUnit = camera->pixelsPerUnit(height_);
    for (const Effects::Piece& p : engine.effects().pieces()) {
        if (!p.live()) continue;
        float half = p.currentSize() * perUnit / 2;
        if (half <= 0) continue;
        Vec2 at = camera->worldToScreen(p.position, width_, height_);
        if (offScreen(at, half)) continue;
        fillRect({at.x - half, at.y - half}, {at.x + half, at.y + half}, p.currentColor());
    }
}

namespace {
constexpr int shadeSide = 256;  // pixels: small to keep, few copies to cover a screen
}  // namespace

// The fade darkens with a black tile copied see-through over the screen. A picture without an
// alpha channel in the screen's own format, given one alpha for the whole copy, is the software
// renderer's quick blend, about four times cheaper than a see-through fill of the same pixels; on
// a GPU both are a quad.
SDL_Texture* Renderer::shadeTile() {
    if (shade_) return shade_.get();
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_ALPHA(format))
        format = SDL_PIXELFORMAT_RGB888;
    std::vector<Uint32> black(shadeSide * shadeSide, 0);
    shade_.reset(makeTexture(renderer_, format, shadeSide, shadeSide, black.data(), shadeSide * 4));
    if (!shade_ || SDL_SetTextureBlendMode(shade_.get(), SDL_BLENDMODE_BLEND) != 0)
        shade_.reset();
    return shade_.get();
}

void Renderer::drawFade(Engine& engine) {
    float alpha = engine.effects().fadeAlpha();
    if (alpha <= 0) return;
    SDL_Texture* tile = shadeTile();
    if (!tile) {
        fillRect({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}, {0, 0, 0, alpha});
        return;
    }
    // Whole tiles at their own size (an unscaled copy), from the top-left corner; the last row and
    // column hang over the edge and are clipped.
    const float side = shadeSide;
    for (float top = 0; top < static_cast<float>(height_); top += side)
        for (float left = 0; left < static_cast<float>(width_); left += side)
            drawTexture(tile, nullptr, {left + side / 2, static_cast<float>(height_) - top - side / 2}, {side, side}, 0,
                        false, false, {1, 1, 1, alpha});
}

}  // namespace zh
