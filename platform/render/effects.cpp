/*
 * Spawns, moves and retires short-lived pieces in a fixed pool, and works out the strength of the
 * screen fade. A burst claims places through a search that resumes after the last one taken, and
 * update() then ages the pieces until they no longer count as live. A flag shared by burst(),
 * update() and clear() lets frames without live pieces skip the pool.
 */
#include "platform/render/effects.h"

#include <algorithm>

namespace zh {

namespace {
Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

Color Effects::Piece::currentColor() const { return mix(color, endColor, progress()); }

Effects::Piece& Effects::nextFree() {
    for (std::size_t i = 0; i < capacity; ++i) {
        Piece& p = pieces_[(next_ + i) % capacity];
        if (!p.live()) {
            next_ = (next_ + i + 1) % capacity;
            return p;
        }
    }
    // Full: the piece after the newest one is the oldest.
    Piece& oldest = pieces_[next_];
    next_ = (next_ + 1) % capacity;
    return oldest;
}

void Effects::burst(Vec2 at, const BurstStyle& style) {
    if (style.lifetime <= 0) return;
    anyLive_ = true;
    if (style.flash > 0) {
        Piece& f = nextFree();
        // The flash is claimed before the pieces, stays still and lives half as long as they do.
        f = Piece{at, {}, 0, style.lifetime * 0.5f, style.flash, style.flash * 1.6f, 0,
                  {1, 1, 1, 0.9f}, {1, 1, 1, 0}};
    }
    int count = std::clamp(style.count, 0, static_cast<int>(capacity));
    // A golden-angle turn per burst keeps two bursts at one place from looking the same.
    float turn = static_cast<float>(bursts_++ % 64) * 2.39996f;
    for (int i = 0; i < count; ++i) {
        float angle = turn + static_cast<float>(i) * 6.2831853f / static_cast<float>(count);
        // The factor cycles through 0.6, 0.8, 1.0, 0.7 and 0.9 of the style's speed, so neighbours
        // spread unevenly without a random source.
        float speed = style.speed * (0.6f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f);
        Piece& p = nextFree();
        p = Piece{at, {std::cos(angle) * speed, std::sin(angle) * speed}, 0, style.lifetime, style.size,
                  style.endSize, style.gravity, style.color, style.endColor};
    }
}

void Effects::update(float gameSeconds, float realSeconds) {
    // The fade runs down before the early return, so it still clears while game time stands still.
    fadeLeft_ = std::max(0.0f, fadeLeft_ - realSeconds);
    if (gameSeconds <= 0 || !anyLive_) return;
    anyLive_ = false;
    for (Piece& p : pieces_) {
        if (!p.live()) continue;
        p.age += gameSeconds;
        // World y points up, so gravity lowers the velocity, which is changed before the position
        // uses it.
        p.velocity.y -= p.gravity * gameSeconds;
        p.position = p.position + p.velocity * gameSeconds;
        anyLive_ = anyLive_ || p.live();
    }
}

void Effects::clear() {
    // An age equal to the lifetime already counts as free.
    for (Piece& p : pieces_) p.age = p.lifetime;
    anyLive_ = false;
}

int Effects::liveCount() const {
    return static_cast<int>(std::count_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.live(); }));
}

float Effects::fadeAlpha() const {
    float t = fadeLeft_ / fadeSeconds;  // 1 at the start, 0 at the end
    // With half the time left the alpha is 0.25, not 0.5.
    return t * t;                        // clears quickly at first, so the new screen shows at once
}

}  // namespace zh
