/*
 * Turns signed distances into antialiased pixels. The shape builders pair a bounding box with a
 * closure that measures distance, and unite, intersect and subtract combine both parts into a new
 * shape. A draw call converts the box to a pixel range, paintBlocks discards or fills whole blocks
 * from one distance at their centre, and paintPixels works out coverage for the blocks left near
 * an edge. Both write through blend into a shared premultiplied float buffer, so later drawings
 * lie over earlier ones. rgba() then converts that buffer to bytes without changing it.
 */
#include "platform/render/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace zh::art {

namespace {

float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
// The edge ramp is one pixel wide and centred on the edge: -0.5 gives 1, 0 gives 0.5 and 0.5 gives
// 0. The argument must already be in pixels, not design units.
float coverageOf(float pixels) { return std::clamp(0.5f - pixels, 0.0f, 1.0f); }

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Bounds around(Vec2 centre, Vec2 half) { return {centre - half, centre + half}; }

Bounds merge(Bounds a, Bounds b) {
    return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
            {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

// Boxes that lie well apart give a min beyond max, and the pixel ranges worked out from such a box
// are empty.
Bounds overlap(Bounds a, Bounds b) {
    return {{std::max(a.min.x, b.min.x), std::max(a.min.y, b.min.y)},
            {std::min(a.max.x, b.max.x), std::min(a.max.y, b.max.y)}};
}

}  // namespace

Shape circle(Vec2 c, float r) {
    return {around(c, {r, r}), [c, r](Vec2 p) { return length(p - c) - r; }};
}

Shape ellipse(Vec2 c, Vec2 radii) {
    // Scaled-circle distance: exact on the axes and close enough near the edge for antialiasing.
    float small = std::max(std::min(radii.x, radii.y), 1e-3f);
    // The floor keeps the division below finite when a radius is zero.
    Vec2 r{std::max(radii.x, 1e-3f), std::max(radii.y, 1e-3f)};
    return {around(c, r), [c, r, small](Vec2 p) {
                Vec2 q = p - c;
                // Scaling by the smaller radius keeps the result from exceeding the true distance,
                // which the block test relies on. With radii 10 and 5, a point 5 beyond the short
                // axis gives 5, but one 10 beyond the long axis also gives 5.
                return (length({q.x / r.x, q.y / r.y}) - 1) * small;
            }};
}

// Needs min no greater than max on both axes, since the radius is clamped to between 0 and the
// shorter half side.
Shape roundedRect(Vec2 min, Vec2 max, float radius) {
    Vec2 centre = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return {{min, max}, [centre, half, radius](Vec2 p) {
                // q is measured from the corner circles' centres. Outside them the length term
                // rounds the corner; inside, the larger negative component counts. For half sides
                // 10 and 5 with radius 2, the centre has q = (-8, -3) and a distance of 0 - 3 - 2
                // = -5.
                Vec2 q{std::fabs(p.x - centre.x) - half.x + radius, std::fabs(p.y - centre.y) - half.y + radius};
                Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            }};
}

Shape capsule(Vec2 a, Vec2 b, float r) {
    Bounds box = merge(around(a, {r, r}), around(b, {r, r}));
    return {box, [a, b, r](Vec2 p) {
                Vec2 pa = p - a, ba = b - a;
                float denom = dot(ba, ba);
                // h is the position along the segment of the point nearest to p, clamped to its
                // ends. When both ends coincide it stays 0 and the capsule becomes a circle around
                // a.
                float h = denom > 0 ? std::clamp(dot(pa, ba) / denom, 0.0f, 1.0f) : 0;
                return length(pa - ba * h) - r;
            }};
}

Shape polygon(std::vector<Vec2> v) {
    Bounds box{v.empty() ? Vec2{} : v[0], v.empty() ? Vec2{} : v[0]};
    for (Vec2 p : v) box = merge(box, {p, p});
    struct Edge {
        Vec2 start, along;
        float inverseLength2;
    };
    std::vector<Edge> edges;
    // j trails i and starts at the last point, so the first edge closes the outline. With no
    // points the wrapped j is never used.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vec2 e = v[j] - v[i];
        float l2 = dot(e, e);
        // A repeated point makes an edge of zero length; its inverse of 0 makes the distance below
        // that to the point itself instead of dividing by zero.
        edges.push_back({v[i], e, l2 > 0 ? 1 / l2 : 0});
    }
    return {box, [edges = std::move(edges)](Vec2 p) {
                // Fewer than three edges enclose nothing, so the distance is made so large that no
                // block is painted.
                if (edges.size() < 3) return 1e9f;
                float d = 1e30f;
                float sign = 1;
                for (const Edge& edge : edges) {
                    Vec2 w = p - edge.start;
                    Vec2 b = w - edge.along * std::clamp(dot(w, edge.along) * edge.inverseLength2, 0.0f, 1.0f);
                    // Squared distances are compared, so a single square root at the end is
                    // enough.
                    d = std::min(d, dot(b, b));
                    // Crossing count for the inside test (even-odd).
                    Vec2 end = edge.start + edge.along;
                    bool c1 = p.y >= edge.start.y, c2 = p.y < end.y, c3 = edge.along.x * w.y > edge.along.y * w.x;
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
                }
                return sign * std::sqrt(d);
            }};
}

// The distance ignores x0, x1 and bottom; just the bounds stop the painting there. The curve is
// sampled slightly beyond x0 and x1 too, so height must accept such values.
Shape below(std::function<float(float)> height, float x0, float x1, float bottom) {
    float top = bottom;
    for (int i = 0; i <= 64; ++i) top = std::min(top, height(x0 + (x1 - x0) * i / 64));
    return {{{x0, top}, {x1, bottom}}, [height = std::move(height)](Vec2 p) {
                // The vertical gap shortened by the slope: the distance to the tangent line.
                constexpr float step = 0.25f;
                float h = height(p.x), slope = (height(p.x + step) - height(p.x - step)) / (2 * step);
                // On a slope of 1, a vertical gap of 10 becomes 10 / sqrt(2), about 7.07. The sign
                // is negative under the curve because y grows downwards.
                return (h - p.y) / std::sqrt(1 + slope * slope);
            }};
}

Shape unite(Shape a, Shape b) {
    Bounds box = merge(a.bounds, b.bounds);
    return {box, [a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::min(a(p), b(p)); }};
}

Shape intersect(Shape a, Shape b) {
    Bounds box = overlap(a.bounds, b.bounds);
    return {box, [a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), b(p)); }};
}

// Negating b's distance swaps its inside and outside, so the maximum is negative only within a and
// outside b. Cutting cannot enlarge a, so a's box still holds.
Shape subtract(Shape a, Shape b) {
    Bounds box = a.bounds;
    return {box, [a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), -b(p)); }};
}

Color shade(Color c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    // The part above 1 is the share of the way to white: a factor of 1.25 takes 0.8 to 0.85, and 2
    // or more gives full white. Alpha is kept.
    float t = std::min(f - 1, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color withAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

Canvas::Canvas(int designWidth, int designHeight, float scale)
    : width_(std::max(1, static_cast<int>(std::lround(designWidth * scale)))),
      height_(std::max(1, static_cast<int>(std::lround(designHeight * scale)))),
      scale_(scale > 0 ? scale : 1),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4, 0.0f) {}

// There is no range check, so callers must keep x and y within the canvas. The stored colour is
// multiplied by alpha: alpha 0.5 at coverage 0.5 adds a quarter of c and keeps three quarters of
// the old pixel.
void Canvas::blend(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    if (a <= 0) return;
    float* px = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    float keep = 1 - a;
    px[0] = c.r * a + px[0] * keep;
    px[1] = c.g * a + px[1] * keep;
    px[2] = c.b * a + px[2] * keep;
    px[3] = a + px[3] * keep;
}

void Canvas::paintShape(const Shape& shape, const Paint& paint, const Shape* clip) {
    float outlinePixels = paint.outline.a > 0 ? paint.outlineWidth * scale_ : 0;
    // The margin, in design units, holds the outline plus one pixel for the soft edge. At scale 2
    // an outline of 1.2 gives 1.2 + 0.5 = 1.7.
    float grow = outlinePixels / scale_ + 1 / scale_;
    Bounds b = clip ? overlap(shape.bounds, clip->bounds) : shape.bounds;
    int x0 = std::max(0, static_cast<int>(std::floor((b.min.x - grow) * scale_)));
    int y0 = std::max(0, static_cast<int>(std::floor((b.min.y - grow) * scale_)));
    int x1 = std::min(width_, static_cast<int>(std::ceil((b.max.x + grow) * scale_)));
    int y1 = std::min(height_, static_cast<int>(std::ceil((b.max.y + grow) * scale_)));
    paintBlocks(shape, paint, clip, x0, y0, x1, y1, 8);
}

// Blocks first: a distance is never more than the true one, so a block whose centre lies farther
// from the edge than its own half-diagonal is wholly inside or outside. Edge blocks are tried
// again in quarters, down to 4 pixels, so only a thin band near the edge is worked out pixel by
// pixel.
void Canvas::paintBlocks(const Shape& shape, const Paint& paint, const Shape* clip, int x0, int y0, int x1, int y1,
                         int block) {
    float outlinePixels = paint.outline.a > 0 ? paint.outlineWidth * scale_ : 0;
    // Half a block's diagonal plus a pixel for the soft edge, about 6.66 for a block of 8.
    float reach = static_cast<float>(block) * 0.7072f + 1;
    for (int by = y0; by < y1; by += block)
        for (int bx = x0; bx < x1; bx += block) {
            int ex = std::min(bx + block, x1), ey = std::min(by + block, y1);
            Vec2 centre{(bx + ex) * 0.5f / scale_, (by + ey) * 0.5f / scale_};
            float d = shape.distance(centre) * scale_;
            if (d > reach + outlinePixels) continue;
            // Without a clip the value counts as deep inside, so it passes both tests below.
            float c = clip ? clip->distance(centre) * scale_ : -1e9f;
            if (c > reach) continue;
            if (d < -reach && c < -reach) {
                for (int y = by; y < ey; ++y)
                    for (int x = bx; x < ex; ++x) blend(x, y, paint.fill, 1);
                continue;
            }
            if (block > 4) paintBlocks(shape, paint, clip, bx, by, ex, ey, block / 2);
            else paintPixels(shape, paint, clip, bx, by, ex, ey);
        }
}

void Canvas::paintPixels(const Shape& shape, const Paint& paint, const Shape* clip, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Vec2 p{(x + 0.5f) / scale_, (y + 0.5f) / scale_};
            float d = shape.distance(p) * scale_;
            float inside = coverageOf(d);
            // The ring is the shape grown by the outline, fill included. With a 2 pixel outline, d
            // = 0 gives inside 0.5 and ring 1, an even mix at full coverage. Skipping an empty
            // ring also avoids dividing by zero.
            float ring = paint.outline.a > 0 ? std::max(inside, coverageOf(d - paint.outlineWidth * scale_)) : inside;
            if (ring <= 0) continue;
            float clipCover = clip ? coverageOf(clip->distance(p) * scale_) : 1;
            // One blend of fill and outline mixed by how much of the ring is inside, so a
            // translucent fill does not show the outline through it.
            blend(x, y, mix(paint.outline, paint.fill, inside / ring), ring * clipCover);
        }
}

void Canvas::draw(const Shape& shape, const Paint& paint) { paintShape(shape, paint, nullptr); }

void Canvas::drawClipped(const Shape& shape, const Paint& paint, const Shape& clip) { paintShape(shape, paint, &clip); }

void Canvas::verticalGradient(Color top, Color bottom) {
    for (int y = 0; y < height_; ++y) {
        // The last row reaches exactly `bottom`; a canvas one row high takes `top`.
        float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0;
        Color c = mix(top, bottom, t);
        for (int x = 0; x < width_; ++x) blend(x, y, c, 1);
    }
}

std::vector<std::uint8_t> Canvas::rgba() const {
    std::vector<std::uint8_t> out(pixels_.size());
    auto toByte = [](float unit) { return static_cast<std::uint8_t>(std::clamp(unit, 0.0f, 1.0f) * 255 + 0.5f); };
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        float a = std::clamp(pixels_[i + 3], 0.0f, 1.0f);
        // Straight alpha needs the colour divided by its alpha again; a wholly transparent pixel
        // becomes black instead of dividing by zero.
        float unpremultiply = a > 0 ? 1 / a : 0;
        for (int k = 0; k < 3; ++k) out[i + k] = toByte(pixels_[i + k] * unpremultiply);
        out[i + 3] = toByte(a);
    }
    return out;
}

}  // namespace zh::art
