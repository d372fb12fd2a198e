// What a level is built from: coins, ground tiles, deadly spikes, moving platforms, orbiting
// obstacles, the finish line, the fall zone and the backdrops.
#include <cmath>
#include <initializer_list>

#include <fmt/format.h>

#include "platform/render/art/sprite_library.h"
#include "platform/render/art/tile_edges.h"

namespace zh::art {

namespace {

const Color gold{1.0f, 0.80f, 0.18f, 1};

// A coin turning about its vertical axis: full face, three-quarter, edge-on, three-quarter.
void drawCoin(Canvas& c, int frame) {
    const float widths[] = {1.0f, 0.62f, 0.16f, 0.62f};
    float w = widths[frame % 4];
    Vec2 centre{16, 16};
    Shape face = w > 0.2f ? ellipse(centre, {13 * w, 13}) : roundedRect({14, 3}, {18, 29}, 2);
    c.draw(face, outlined(gold));
    if (w > 0.2f) {
        c.draw(ellipse(centre, {9 * w, 9}), {shade(gold, 0.85f), withAlpha(shade(gold, 0.6f), 1), 0.8f});
        c.draw(roundedRect({16 - 1.6f * w, 11}, {16 + 1.6f * w, 21}, 1), {shade(gold, 1.25f)});
    }
    c.drawClipped(ellipse({12 - 2 * (1 - w), 10}, {4 * w + 1, 3}), {withAlpha(white, 0.55f)}, face);
}

// The ground of each kind of gravity zone, so a player reads the zone at a glance: brown earth
// under grass (normal), violet stone under amethyst (heavy), pale ice under snow (light). Each
// look is a set of pieces: the tile with its top (`name`) and the fill below it (name + "_fill"),
// each also with a rim on the sides that no other ground touches and rounded outer corners, by
// the bits of tile_edges.h (the renderer picks the piece of every tile once, from its neighbours).
struct GroundLook {
    const char* name;  // the tile with its top; name + "_fill" is the tile below it
    Color body;
    Color top;
    Color topHighlight;
};
constexpr GroundLook groundLooks[] = {
    {"ground", {0.60f, 0.40f, 0.24f, 1}, {0.36f, 0.78f, 0.30f, 1}, {0.50f, 0.88f, 0.40f, 1}},
    {"ground_heavy", {0.34f, 0.22f, 0.48f, 1}, {0.66f, 0.40f, 0.90f, 1}, {0.82f, 0.62f, 1.0f, 1}},
    {"ground_light", {0.62f, 0.80f, 0.94f, 1}, {0.93f, 0.97f, 1.0f, 1}, {1, 1, 1, 1}},
};

// The tile's area without the `inset` on its open sides, its outer corners (two open sides
// meeting) rounded by `radius`.
Shape groundBody(unsigned open, float inset, float radius) {
    auto has = [open](unsigned side) { return (open & side) != 0; };
    Vec2 min{has(tileEdgeLeft) ? inset : 0, has(tileEdgeTop) ? inset : 0};
    Vec2 max{32 - (has(tileEdgeRight) ? inset : 0), 32 - (has(tileEdgeBottom) ? inset : 0)};
    Shape body = roundedRect(min, max, radius);
    // Corners that are not outer ones stay square.
    const struct {
        unsigned sides;
        Vec2 corner;
    } corners[] = {{tileEdgeTop | tileEdgeLeft, {min.x, min.y}},
                   {tileEdgeTop | tileEdgeRight, {max.x - radius, min.y}},
                   {tileEdgeBottom | tileEdgeLeft, {min.x, max.y - radius}},
                   {tileEdgeBottom | tileEdgeRight, {max.x - radius, max.y - radius}}};
    for (const auto& c : corners)
        if ((open & c.sides) != c.sides) body = unite(body, roundedRect(c.corner, c.corner + Vec2{radius, radius}, 0));
    return body;
}

// `open`: the sides (tile_edges.h) where no ground touches; a top tile always shows its top.
void drawGround(Canvas& c, const GroundLook& look, bool top, unsigned open) {
    if (top) open |= tileEdgeTop;
    const float rim = 1.6f, band = 3.5f, radius = 6;
    Shape outer = groundBody(open, 0, radius);
    Shape inner = groundBody(open, band, radius - band);
    c.draw(outer, {outlineOf(look.body)});
    c.draw(groundBody(open, rim, radius - rim), {shade(look.body, 0.8f)});
    c.draw(inner, {look.body});
    const Vec2 pebbles[] = {{6, 20}, {20, 14}, {26, 26}, {11, 29}, {27, 6}, {5, 8}};
    for (Vec2 p : pebbles) c.drawClipped(ellipse(p, {2.2f, 1.5f}), {shade(look.body, 0.78f)}, inner);
    if (!top) {
        // A bare top (a roof, a ledge without grass) gets a light lip along its rim.
        if (open & tileEdgeTop) c.drawClipped(roundedRect({0, rim}, {32, rim + 1.4f}, 0), {shade(look.body, 1.3f)}, inner);
        return;
    }
    std::vector<Vec2> turf{{0, 0}, {32, 0}, {32, 9}};
    for (int i = 8; i >= 0; --i) turf.push_back({i * 4.0f, i % 2 ? 11.5f : 8.5f});
    c.drawClipped(polygon(turf), {look.top, outlineOf(look.top), 1.2f}, outer);
    c.drawClipped(roundedRect({0, 0}, {32, 3}, 0), {look.topHighlight}, groundBody(open, 0.9f, radius - 0.9f));
}

void drawSpikes(Canvas& c) {
    const Color steel{0.72f, 0.75f, 0.80f, 1};
    c.draw(roundedRect({1, 12}, {31, 15.5f}, 1), outlined(shade(steel, 0.7f), 1.2f));
    for (float x : {8.0f, 24.0f}) {
        Shape spike = polygon({{x - 7, 13}, {x + 7, 13}, {x, 1}});
        c.draw(spike, outlined(steel, 1.2f));
        c.drawClipped(polygon({{x - 7, 13}, {x, 13}, {x, 1}}), {withAlpha(white, 0.35f)}, spike);
    }
}

void drawPlatform(Canvas& c) {
    const Color wood{0.78f, 0.52f, 0.28f, 1};
    Shape plank = roundedRect({2, 3}, {94, 21}, 5);
    c.draw(plank, outlined(wood));
    c.drawClipped(roundedRect({0, 3}, {96, 8}, 0), {shade(wood, 1.2f)}, plank);
    for (float x : {32.0f, 64.0f}) c.draw(capsule({x, 5}, {x, 19}, 0.6f), {outlineOf(wood)});
    for (float x : {9.0f, 87.0f}) c.draw(circle({x, 12}, 2.2f), outlined({0.7f, 0.7f, 0.74f, 1}, 1));
}

// A spiked ball on a chain end: it turns, so it reads the same at every angle.
void drawOrbiter(Canvas& c) {
    const Color iron{0.38f, 0.38f, 0.44f, 1};
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
        float a = i * pi / 8, r = i % 2 ? 15.0f : 23.0f;
        star.push_back({24 + r * std::cos(a), 24 + r * std::sin(a)});
    }
    c.draw(polygon(star), outlined(shade(iron, 1.35f), 1.3f));
    Shape ball = circle({24, 24}, 15);
    c.draw(ball, outlined(iron));
    c.drawClipped(circle({19, 19}, 7), {withAlpha(white, 0.3f)}, ball);
    c.draw(circle({24, 24}, 3), outlined({0.9f, 0.25f, 0.2f, 1}, 1));
}

void drawFinishLine(Canvas& c) {
    Shape strip = roundedRect({4, 2}, {28, 126}, 3);
    c.draw(strip, {white, ink, 1.6f});
    for (int row = 0; row < 16; ++row)
        for (int col = 0; col < 3; ++col)
            if ((row + col) % 2)
                c.drawClipped(roundedRect({4 + col * 8.0f, 2 + row * 8.0f}, {12 + col * 8.0f, 10 + row * 8.0f}, 0), {ink},
                              strip);
}

void drawFallZone(Canvas& c) {
    c.verticalGradient({0.55f, 0.05f, 0.1f, 0.15f}, {0.25f, 0.0f, 0.05f, 0.75f});
    Shape band = roundedRect({0, 0}, {64, 6}, 0);
    c.draw(band, {{1.0f, 0.82f, 0.1f, 1}});
    for (int i = -1; i < 9; ++i)
        c.drawClipped(polygon({{i * 8.0f, 6}, {i * 8.0f + 4, 6}, {i * 8.0f + 10, 0}, {i * 8.0f + 6, 0}}), {ink}, band);
}

void drawCloud(Canvas& c, Vec2 at, float size) {
    Shape puff = unite(unite(circle(at, 9 * size), circle(at + Vec2{10, 3} * size, 7 * size)),
                       unite(circle(at + Vec2{-10, 3} * size, 6.5f * size),
                             roundedRect(at + Vec2{-16, 2} * size, at + Vec2{17, 10} * size, 4 * size)));
    c.draw(puff, {white, {0.62f, 0.74f, 0.88f, 1}, 1.2f});
}

struct Puff {
    Vec2 at;
    float size;
};

// A day sky: blue to `horizon` downwards, the sun and clouds.
void drawDaySky(Canvas& c, Color horizon, Vec2 sun, float sunRadius, std::initializer_list<Puff> clouds) {
    c.verticalGradient({0.36f, 0.66f, 0.95f, 1}, horizon);
    c.draw(circle(sun, sunRadius), {{1.0f, 0.93f, 0.55f, 1}, {1.0f, 0.85f, 0.4f, 0.6f}, 4});
    for (const Puff& p : clouds) drawCloud(c, p.at, p.size);
}

void drawSky(Canvas& c) {
    drawDaySky(c, {0.78f, 0.91f, 1.0f, 1}, {210, 30}, 14, {{{50, 35}, 1.2f}, {{140, 22}, 0.9f}, {{180, 70}, 0.7f}});
}

// Rolling hills: `waves` crests across `width`, between base - height and base (y down).
Shape hills(float base, float height, float waves, float phase, float width) {
    auto line = [=](float x) { return base - height * (0.5f + 0.5f * std::sin(x / width * waves * 2 * pi + phase)); };
    return below(line, 0, width, 200);
}

void drawHills(Canvas& c) {
    c.draw(hills(46, 30, 2, 0.6f, 256), outlined({0.45f, 0.74f, 0.42f, 1}));
    c.draw(hills(64, 22, 3, 2.0f, 256), outlined({0.33f, 0.64f, 0.32f, 1}));
}

// The level backdrops (platform/render/backdrop.h) repeat side by side, so each has whole waves
// across its width and nothing crosses its sides. The far one is opaque, sky and distant ridges in
// one picture, so the view's whole background costs one plain copy; only the near ridge blends.
void drawSkyAndHills(Canvas& c) {
    drawDaySky(c, {0.80f, 0.92f, 1.0f, 1}, {400, 42}, 16,
               {{{80, 45}, 1.3f}, {{230, 28}, 1.0f}, {{330, 74}, 0.8f}, {{470, 58}, 1.1f}});
    const Color haze{0.60f, 0.76f, 0.88f, 1};
    c.draw(hills(150, 64, 3, 0.4f, 512), {haze});
    c.draw(hills(176, 44, 5, 2.1f, 512), {shade(haze, 0.9f)});
    c.draw(roundedRect({0, 170}, {512, 200}, 0), {shade(haze, 0.9f)});
}

// Only the ridge itself is a picture: each frame blends its few edge rows and copies its solid
// rows with a change of pixel format, so the ground below it is the layer's plain fill instead
// (Backdrop::base, #659A5C, the colour of its last rows). Gentle slopes blend fewer rows.
void drawNearHills(Canvas& c) {
    const Color meadow{0.46f, 0.70f, 0.42f, 1};
    const Color base{0x65 / 255.0f, 0x9A / 255.0f, 0x5C / 255.0f, 1};
    c.draw(hills(62, 18, 3, 1.3f, 512), {meadow});
    c.draw(hills(96, 12, 4, 0.2f, 512), {base});
    c.draw(roundedRect({0, 94}, {512, 110}, 0), {base});
}

void drawMenuBackground(Canvas& c) {
    c.verticalGradient({0.24f, 0.20f, 0.52f, 1}, {0.95f, 0.55f, 0.45f, 1});
    c.draw(circle({128, 100}, 34), {{1.0f, 0.78f, 0.45f, 1}});
    c.draw(hills(118, 26, 2, 1.2f, 256), outlined({0.36f, 0.26f, 0.48f, 1}));
    c.draw(hills(134, 16, 3, 0.3f, 256), outlined({0.22f, 0.17f, 0.34f, 1}));
    const Vec2 stars[] = {{20, 14}, {60, 30}, {96, 10}, {170, 24}, {230, 12}, {205, 40}};
    for (Vec2 s : stars) c.draw(circle(s, 1.4f), {{1, 1, 0.9f, 0.9f}});
}

SpriteDef def(std::string name, int w, int h, float perUnit, bool outlinedShape, std::function<void(Canvas&)> draw) {
    return {std::move(name), w, h, perUnit, outlinedShape, std::move(draw), 0, {}};
}

}  // namespace

void addLevelSprites(std::vector<SpriteDef>& out) {
    for (int frame = 0; frame < 4; ++frame)
        out.push_back(def(fmt::format("coin_spin{}", frame), 32, 32, 64, true, [frame](Canvas& c) { drawCoin(c, frame); }));
    for (const GroundLook& look : groundLooks)
        for (bool top : {true, false}) {
            std::string tile = top ? std::string(look.name) : fmt::format("{}_fill", look.name);
            std::vector<std::string> pieces(tileEdgeCombinations);
            for (unsigned open = 0; open < tileEdgeCombinations; ++open) {
                // A top tile shows its top whatever lies above, so it needs half the pieces.
                unsigned drawn = top ? open & ~tileEdgeTop : open;
                pieces[open] = drawn == 0 ? tile : fmt::format("{}_edges{}", tile, drawn);
                if (drawn != open || drawn == 0) continue;
                out.push_back(def(pieces[open], 32, 32, 32, false,
                                  [&look, top, drawn](Canvas& c) { drawGround(c, look, top, drawn); }));
            }
            out.push_back(def(tile, 32, 32, 32, false, [&look, top](Canvas& c) { drawGround(c, look, top, 0); }));
            out.back().edgePieces = std::move(pieces);
        }
    out.push_back(def("spikes", 32, 16, 32, true, drawSpikes));
    out.push_back(def("platform", 96, 24, 32, true, drawPlatform));
    out.push_back(def("orbiter", 48, 48, 32, true, drawOrbiter));
    out.push_back(def("finish_line", 32, 128, 32, true, drawFinishLine));
    out.push_back(def("fall_zone", 64, 32, 32, false, drawFallZone));
    out.push_back(def("cloud", 48, 28, 16, true, [](Canvas& c) { drawCloud(c, {24, 14}, 1); }));
    out.push_back(def("background_sky", 256, 144, 14.4f, false, drawSky));
    out.push_back(def("background_hills", 256, 96, 14.4f, false, drawHills));
    out.push_back(def("background_menu", 256, 144, 14.4f, false, drawMenuBackground));
    out.push_back(def("backdrop_sky", 512, 200, 14.4f, false, drawSkyAndHills));
    out.push_back(def("backdrop_near_hills", 512, 110, 14.4f, false, drawNearHills));
}

}  // namespace zh::art
