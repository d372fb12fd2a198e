// Draws the engine's effects: the pieces over the world, under the interface, and the screen fade
// over everything.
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

void Renderer::drawFade(Engine& engine) {
    float alpha = engine.effects().fadeAlpha();
    if (alpha > 0) fillRect({0, 0}, {static_cast<float>(width_), static_cast<float>(height_)}, {0, 0, 0, alpha});
}

}  // namespace zh
