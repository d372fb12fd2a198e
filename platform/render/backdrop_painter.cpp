// Draws the backdrops (backdrop.h) behind the world: each at a whole number of pixels high and
// wide, on whole pixels, so every frame draws it from the same copy at its shown size.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/roster.h"

namespace zh {

void Renderer::collectBackdrops(Engine& engine) {
    backdrops_.clear();
    for (Backdrop* b : Roster<Backdrop>::members())
        if (&b->engine() == &engine && b->visible()) backdrops_.push_back(b);
    std::stable_sort(backdrops_.begin(), backdrops_.end(),
                     [](const Backdrop* a, const Backdrop* b) { return a->sortingOrder < b->sortingOrder; });
}

bool Renderer::backdropsCoverScreen() {
    if (backdrops_.empty() || !backdrops_.front()->fill) return false;
    const SpriteTexture* t = textures_.get(backdrops_.front()->sprite);
    return t && t->opaque;
}

void Renderer::drawBackdrops(const Camera& camera) {
    const Vec2 view = camera.viewCentre();
    // Scrolling counts in the camera's own scale, so a zoomed view moves the far layers no faster.
    const float perUnit = camera.orthographicSize > 0 ? height_ / (2 * camera.orthographicSize) : 0;
    const Color plain{1, 1, 1, 1};
    for (Backdrop* b : backdrops_) {
        const SpriteTexture* t = textures_.get(b->sprite);
        if (!t || t->width <= 0 || t->height <= 0) continue;
        if (b->fill) {
            drawTexture(t->texture, nullptr, {width_ / 2.0f, height_ / 2.0f},
                        {static_cast<float>(width_), static_cast<float>(height_)}, 0, false, false, plain, &t->coverage);
            continue;
        }
        const int high = static_cast<int>(std::lround(b->height * height_));
        const int wide = static_cast<int>(std::lround(static_cast<float>(high) * t->width / t->height));
        if (high <= 0 || wide <= 0) continue;
        Vec2 moved = (view - b->restingView(view)) * perUnit;
        float rest = b->bottom * height_;
        // Up with the view the layer sinks; it never rises above where it rests.
        int lower = static_cast<int>(std::lround(std::min(rest, rest - moved.y * b->scroll.y)));
        if (lower >= height_ || lower + high <= 0) continue;
        float shift = std::fmod(-moved.x * b->scroll.x, static_cast<float>(wide));
        int left = static_cast<int>(std::floor(shift));
        if (left > 0) left -= wide;
        for (int x = left; x < width_; x += wide)
            drawTexture(t->texture, nullptr, {x + wide / 2.0f, lower + high / 2.0f},
                        {static_cast<float>(wide), static_cast<float>(high)}, 0, false, false, plain, &t->coverage);
    }
}

}  // namespace zh
