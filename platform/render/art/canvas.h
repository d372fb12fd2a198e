#pragma once
// A small anti-aliased rasteriser for the procedural art. Shapes are signed distance functions in
// design units (y down, origin top-left); the canvas maps design units to pixels by `scale`, so the
// same drawing code gives sharp sprites on dense screens. Colours blend source-over.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/math.h"

namespace zh::art {

// The outline ink and the white that the pictures of menus, levels and looks share.
inline constexpr Color ink{0.12f, 0.10f, 0.14f, 1};
inline constexpr Color white{1, 1, 1, 1};
inline constexpr float pi = 3.14159265f;

struct Bounds {
    Vec2 min, max;  // design units
};

// A region: negative distance inside, positive outside, in design units.
struct Shape {
    Bounds bounds;
    std::function<float(Vec2)> distance;
};

struct Paint {
    Color fill;                   // inside
    Color outline{0, 0, 0, 0};    // a band of outlineWidth outside the edge; alpha 0 for none
    float outlineWidth = 0;       // design units
};

Shape circle(Vec2 centre, float radius);
Shape ellipse(Vec2 centre, Vec2 radii);
Shape roundedRect(Vec2 min, Vec2 max, float radius);
Shape capsule(Vec2 a, Vec2 b, float radius);  // a thick line with round ends
Shape polygon(std::vector<Vec2> points);      // any simple polygon
// Everything below the curve y = height(x) (y grows downwards) from x0 to x1, down to `bottom`;
// for gently curving ground it is far cheaper than a polygon along the same line.
Shape below(std::function<float(float)> height, float x0, float x1, float bottom);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);  // a without b

Color shade(Color c, float factor);   // darker below 1, lighter above (towards white)
Color withAlpha(Color c, float alpha);

class Canvas {
public:
    Canvas(int designWidth, int designHeight, float scale);
    int width() const { return width_; }    // pixels
    int height() const { return height_; }  // pixels
    float scale() const { return scale_; }  // pixels per design unit

    void draw(const Shape& shape, const Paint& paint);
    // Paints only where `clip` is inside: highlights and shading that stay within a body.
    void drawClipped(const Shape& shape, const Paint& paint, const Shape& clip);
    // A vertical gradient from `top` to `bottom` over the whole canvas.
    void verticalGradient(Color top, Color bottom);

    std::vector<std::uint8_t> rgba() const;  // 8-bit RGBA, straight alpha, rows top to bottom

private:
    void blend(int x, int y, Color c, float coverage);
    void paintShape(const Shape& shape, const Paint& paint, const Shape* clip);
    void paintBlocks(const Shape& shape, const Paint& paint, const Shape* clip, int x0, int y0, int x1, int y1,
                     int block);
    void paintPixels(const Shape& shape, const Paint& paint, const Shape* clip, int x0, int y0, int x1, int y1);
    int width_;
    int height_;
    float scale_;
    std::vector<float> pixels_;  // premultiplied RGBA
};

}  // namespace zh::art
