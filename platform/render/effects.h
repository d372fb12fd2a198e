#pragma once
// Short-lived visual effects that belong to no object: bursts of small pieces in the world and a
// fade over the whole screen. They are drawn only; nothing collides with them, nothing reads them
// back, and they use no shared random source, so a replay plays exactly as without them.
//
//   engine().effects().burst(position, style);  // pieces fly out from a world point
//   engine().effects().fadeIn();                 // the screen comes up from dark
//
// The pieces live in a fixed pool: a burst into a full pool takes the oldest pieces' places, so
// the effects allocate nothing, ever.
#include <array>
#include <cstddef>

#include "platform/core/math.h"

namespace zh {

// How one burst looks and moves.
struct BurstStyle {
    int count = 12;           // pieces
    float speed = 4;          // world units per second outwards, the fastest piece
    float lifetime = 0.5f;    // seconds of game time before a piece is gone
    float size = 0.15f;       // world units, side of a square piece at its start
    float endSize = 0;        // world units at the end of its life
    float gravity = 0;        // world units per second² downwards
    Color color;              // at the start; the alpha falls to 0 over the lifetime
    Color endColor{1, 1, 1, 0};  // at the end of its life
    float flash = 0;          // world units: the side of a bright square behind the burst, 0 for none
};

class Effects {
public:
    struct Piece {
        Vec2 position;      // world units
        Vec2 velocity;      // world units per second
        float age = 0;      // seconds
        float lifetime = 0; // seconds; a piece with age >= lifetime is free
        float size = 0, endSize = 0;  // world units
        float gravity = 0;  // world units per second²
        Color color, endColor;
        bool live() const { return age < lifetime; }
        float progress() const { return lifetime > 0 ? clamp01(age / lifetime) : 1; }  // 0..1
        float currentSize() const { return size + (endSize - size) * progress(); }     // world units
        Color currentColor() const;
    };
    static constexpr std::size_t capacity = 256;              // pieces alive at once at most
    static constexpr float fadeSeconds = 0.2f;                // real seconds a screen fade lasts

    // Pieces fly out from `at` (world units) evenly around a circle, a little unevenly in speed.
    void burst(Vec2 at, const BurstStyle& style);
    // The screen starts dark and clears over fadeSeconds of real time.
    void fadeIn() { fadeLeft_ = fadeSeconds; }
    // Engine side, once a frame: pieces age by game time, the fade by real time.
    void update(float gameSeconds, float realSeconds);
    // Every piece goes (a scene change); a fade keeps running.
    void clear();

    const std::array<Piece, capacity>& pieces() const { return pieces_; }
    int liveCount() const;
    float fadeAlpha() const;  // 0 (none) .. 1 (dark) of the screen fade this frame

private:
    Piece& nextFree();
    std::array<Piece, capacity> pieces_{};
    std::size_t next_ = 0;     // where the search for a free piece begins
    unsigned bursts_ = 0;      // turns each burst's pattern a little, without a random source
    float fadeLeft_ = 0;       // real seconds
    bool anyLive_ = false;     // a piece may be live: the frame walks the pool only then
};

}  // namespace zh
