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

bool Renderer::placeBackdrop(Backdrop& b, const Camera& camera, const SpriteTexture& t, BackdropPlacement& out) {
    out = {};
    if (t.width <= 0 || t.height <= 0) return false;
    if (b.fill) {
        out = {0, 0, width_, height_};
        return true;
    }
    out.high = static_cast<int>(std::lround(b.height * height_));
    out.wide = static_cast<int>(std::lround(static_cast<float>(out.high) * t.width / t.height));
    if (out.high <= 0 || out.wide <= 0) return false;
    // Scrolling counts in the camera's own scale, so a zoomed view moves the far layers no faster.
    const float perUnit = camera.orthographicSize > 0 ? height_ / (2 * camera.orthographicSize) : 0;
    const Vec2 view = camera.viewCentre();
    const Vec2 moved = (view - b.restingView(view)) * perUnit;
    const float rest = b.bottom * height_;
    // Up with the view the layer sinks; it never rises above where it rests.
    out.lower = static_cast<int>(std::lround(std::min(rest, rest - moved.y * b.scroll.y)));
    if (out.lower >= height_ || out.lower + out.high <= 0) return false;
    out.left = static_cast<int>(std::floor(std::fmod(-moved.x * b.scroll.x, static_cast<float>(out.wide))));
    if (out.left > 0) out.left -= out.wide;
    return true;
}

bool Renderer::backdropsCoverScreen(const Camera& camera) {
    if (backdrops_.empty()) return false;
    const SpriteTexture* t = textures_.get(backdrops_.front()->sprite);
    BackdropPlacement at;
    return t && t->opaque && placeBackdrop(*backdrops_.front(), camera, *t, at) && at.lower <= 0 &&
           at.lower + at.high >= height_;
}

namespace {

// A backdrop spans the screen, so its picture's bands (coverage.h) are joined into about eight:
// in a software renderer each band's copy costs more than blending the few rows a wider band adds.
void joinBands(const std::vector<CoverageBand>& fine, std::vector<CoverageBand>& out) {
    out.clear();
    constexpr std::size_t wanted = 8;
    const std::size_t group = (fine.size() + wanted - 1) / wanted;
    for (std::size_t i = 0; i < fine.size(); i += group) {
        CoverageBand band = fine[i];
        for (std::size_t j = i + 1; j < std::min(fine.size(), i + group); ++j) {
            band.right = fine[j].right;
            band.clearTop = std::min(band.clearTop, fine[j].clearTop);
            band.solidBottom = std::min(band.solidBottom, fine[j].solidBottom);
        }
        out.push_back(band);
    }
}

}  // namespace

void Renderer::drawBackdrops(const Camera& camera) {
    const Color plain{1, 1, 1, 1};
    std::size_t joined = 0;
    for (Backdrop* b : backdrops_) {
        const SpriteTexture* t = textures_.get(b->sprite);
        BackdropPlacement at;
        if (!t || !placeBackdrop(*b, camera, *t, at)) continue;
        if (at.lower > 0) fillRect({0, 0}, {static_cast<float>(width_), static_cast<float>(at.lower)}, b->base);
        // The frame's calls keep a pointer to their bands until the frame is drawn: a deque's
        // elements stay where they are.
        if (joined == backdropBands_.size()) backdropBands_.emplace_back();
        std::vector<CoverageBand>& bands = backdropBands_[joined++];
        joinBands(t->coverage, bands);
        for (int x = at.left; x < width_; x += at.wide)
            drawTexture(t->texture, nullptr, {x + at.wide / 2.0f, at.lower + at.high / 2.0f},
                        {static_cast<float>(at.wide), static_cast<float>(at.high)}, 0, false, false, plain, &bands);
    }
}

}  // namespace zh
