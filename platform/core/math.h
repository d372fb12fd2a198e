#pragma once
// Small value types and the helpers behaviours use: vectors, colours, ping-pong, clamp to 0..1.
#include <cmath>
#include <cstdint>

namespace zh {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vec3, Vec3) = default;
    Vec2 xy() const { return {x, y}; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1 each
    friend bool operator==(Color, Color) = default;
};

// A set of the 32 layers, one bit per layer number.
struct LayerMask {
    std::uint32_t bits = 0;
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

// Triangle wave: rises from 0 to length one unit per unit of t, falls back, period 2 × length.
inline float pingPong(float t, float length) {
    if (length <= 0) return 0;
    float period = length * 2;
    float m = t - std::floor(t / period) * period;
    return length - std::fabs(m - length);
}

inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

constexpr float degreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace zh
