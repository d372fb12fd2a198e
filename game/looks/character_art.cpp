// The player character: a round body with big eyes, facing right (a negative x scale turns it),
// in 14 looks. Each look has two idle frames, four walk frames and a jump pose.
#include <cmath>

#include <fmt/format.h>

#include "game/looks/look_art.h"
#include "game/looks/looks.h"

namespace zh::game {

using namespace zh::art;
using art::Canvas;  // the picture being drawn, not the UI's zh::Canvas

namespace {

// Offsets from the standing pose, in design units with y growing downwards, so a negative bob
// raises the body. In the pairs, index 0 is the back foot and 1 the front one.
struct Pose {
    float bob = 0;          // body moves down by this (design units)
    float lift[2] = {0, 0}; // back and front foot raised by
    float step[2] = {0, 0}; // back and front foot moved forward by
    bool blink = false;
    bool jump = false;
};

struct PoseRow {
    const char* name;
    Pose pose;
};

// The walk alternates strides with passing frames: in walk0 the front foot is 3 up and 4 forward
// while the back one trails by 3, walk2 swaps them, and walk1 and walk3 bring the feet together
// with the body 1 higher. The names end the sprite names, and their counts per state match
// characterStates in register_looks.cpp, so a new frame needs a change in both.
const PoseRow poses[] = {
    {"idle0", {}},
    {"idle1", {1.2f, {0, 0}, {0, 0}, true, false}},
    {"walk0", {0, {0, 3}, {-3, 4}, false, false}},
    {"walk1", {-1, {0, 0}, {0, 0}, false, false}},
    {"walk2", {0, {3, 0}, {4, -3}, false, false}},
    {"walk3", {-1, {0, 0}, {0, 0}, false, false}},
    {"jump0", {-2, {6, 6}, {-2, 2}, false, true}},
};

enum class Extra { none, pirate, alien, ghost, mummy, werewolf, frankenstein };

struct LookRow {
    Color body;
    Extra extra;
};

// Row i belongs to characterLooks[i]; addCharacterSprites pairs them by index alone. The ghost's
// alpha of 0.88 lets the background through its body.
const LookRow lookRows[] = {
    {{1.00f, 0.60f, 0.15f, 1}, Extra::none},         {{0.26f, 0.52f, 0.96f, 1}, Extra::none},
    {{1.00f, 0.86f, 0.22f, 1}, Extra::none},         {{0.92f, 0.26f, 0.26f, 1}, Extra::none},
    {{0.32f, 0.80f, 0.36f, 1}, Extra::none},         {{0.62f, 0.64f, 0.68f, 1}, Extra::none},
    {{0.96f, 0.78f, 0.60f, 1}, Extra::pirate},       {{0.60f, 0.92f, 0.30f, 1}, Extra::alien},
    {{0.97f, 0.98f, 1.00f, 0.88f}, Extra::ghost},    {{0.91f, 0.86f, 0.72f, 1}, Extra::mummy},
    {{0.56f, 0.40f, 0.27f, 1}, Extra::werewolf},     {{0.55f, 0.76f, 0.45f, 1}, Extra::frankenstein},
    {{0.48f, 0.64f, 0.94f, 1}, Extra::frankenstein}, {{0.34f, 0.76f, 0.72f, 1}, Extra::frankenstein},
};
// This catches a missing or surplus row, but not two rows in the wrong order.
static_assert(std::size(lookRows) == characterLooks.size());


// The top follows bob fully and the bottom only by 0.3 of it, so the body squashes and stretches:
// standing it spans y 14 to 55, in idle1 15.2 to 55.36, and in the jump 10 to 54.4. The result
// also serves as the clip for shading and costume parts.
Shape bodyShape(const Pose& p, Extra extra) {
    float top = 14 + p.bob + (p.jump ? -2 : 0);
    Shape body = roundedRect({14, top}, {50, 55 + p.bob * 0.3f}, 15);
    if (extra != Extra::ghost) return body;
    // A ghost's hem: three bites out of the bottom edge.
    // The hem sways with the walk, so a ghost's frames differ without feet.
    for (float x : {20.0f, 32.0f, 44.0f})
        body = subtract(std::move(body), circle({x + p.step[1] * 0.8f, 58.5f + p.bob * 0.3f}, 4.5f));
    return body;
}

// The feet ignore bob, so they stay on the ground while the body moves above them. In walk2 the
// back foot stands at x 28 and y 55.5, 4 forward and 3 up.
void drawFeet(Canvas& c, const Pose& p, Color body) {
    Paint shoe = outlined(shade(body, 0.62f));
    for (int i = 0; i < 2; ++i) {
        float x = (i == 0 ? 24.0f : 40.0f) + p.step[i];
        c.draw(ellipse({x, 58.5f - p.lift[i]}, {6.5f, 4}), shoe);
    }
}

void drawArm(Canvas& c, const Pose& p, Color body) {
    Vec2 shoulder{22, 38 + p.bob};
    // The hand swings against the back foot: a step of -3 puts it at x 17.8, a step of 4 at 13.6.
    // In the jump it is thrown up to a fixed point above the shoulder.
    Vec2 hand = p.jump ? Vec2{14, 24} : Vec2{16 - p.step[0] * 0.6f, 45 + p.bob};
    c.draw(capsule(shoulder, hand, 3.2f), outlined(shade(body, 0.85f), 1.3f));
}

void drawEye(Canvas& c, Vec2 at, Vec2 radii, bool blink, Color iris) {
    if (blink) {
        c.draw(capsule(at + Vec2{-radii.x * 0.8f, 0}, at + Vec2{radii.x * 0.8f, 0}, 0.9f), {ink});
        return;
    }
    c.draw(ellipse(at, radii), {white, ink, 1.1f});
    // The iris sits right of the centre so that the eye looks the way the character faces. Its far
    // side reaches 0.85 of the white's x radius, which keeps it inside. The glint comes last, on
    // top of it.
    c.draw(circle(at + Vec2{radii.x * 0.35f, radii.y * 0.15f}, radii.x * 0.5f), {iris});
    c.draw(circle(at + Vec2{radii.x * 0.5f, -radii.y * 0.2f}, radii.x * 0.18f), {white});
}

void drawFace(Canvas& c, const Pose& p, Extra extra) {
    float y = 30 + p.bob + (p.jump ? -1 : 0);
    Color iris = extra == Extra::werewolf ? Color{0.9f, 0.7f, 0.1f, 1} : ink;
    if (extra == Extra::alien) {
        drawEye(c, {39, y}, {7, 7.5f}, p.blink, iris);
    } else {
        drawEye(c, {34, y}, {4.5f, 5.5f}, p.blink, iris);
        // The pirate's second eye is left out because drawPirate has already put the patch there,
        // and the face, drawn later, would cover it.
        if (extra != Extra::pirate) drawEye(c, {45, y}, {4, 5.2f}, p.blink, iris);
    }
    float mouthY = y + 11;
    // The smile is the bottom slice of a circle: with mouthY at 41 the circle ends at 42.5 and the
    // box cuts it off above 40. The jump and the ghost get an open oval instead.
    if (p.jump || extra == Extra::ghost)
        c.draw(ellipse({41, mouthY}, {2.6f, 2.2f}), {ink});
    else
        c.draw(intersect(circle({41, mouthY - 3}, 4.5f), roundedRect({35, mouthY - 1}, {47, mouthY + 3}, 0)), {ink});
}

void drawPirate(Canvas& c, const Pose& p, const Shape& body) {
    Color red{0.85f, 0.15f, 0.15f, 1};
    // The scarf is a plain box clipped to the body, so it takes the round outline of the head. The
    // knot below lies outside the body, left of x 14, and so must be drawn without the clip.
    c.drawClipped(roundedRect({0, 0}, {64, 24 + p.bob}, 0), outlined(red), body);
    for (float x : {22.0f, 32.0f, 42.0f}) c.drawClipped(circle({x, 19 + p.bob}, 1.6f), {white}, body);
    c.draw(polygon({{13, 20 + p.bob}, {6, 16 + p.bob}, {8, 25 + p.bob}}), outlined(red, 1.2f));
    c.draw(capsule({28, 22 + p.bob}, {50, 30 + p.bob}, 0.9f), {ink});
    c.draw(ellipse({45, 30 + p.bob}, {4.5f, 4}), {ink});
}

void drawAlien(Canvas& c, const Pose& p, Color body) {
    for (float side : {-1.0f, 1.0f}) {
        // Each feeler starts just inside the body's top edge; the body is drawn afterwards and
        // hides that end.
        Vec2 base{32 + side * 8, 16 + p.bob}, tip{32 + side * 13, 4 + p.bob};
        c.draw(capsule(base, tip, 1.4f), outlined(shade(body, 0.8f), 1.2f));
        c.draw(circle(tip, 3), outlined({1.0f, 0.4f, 0.8f, 1}, 1.2f));
    }
}

void drawMummy(Canvas& c, const Pose& p, const Shape& body, Color skin) {
    Paint band = outlined(shade(skin, 0.9f), 1);
    // The bands run from x 8 to 56, past the body's sides at 14 and 50, so that the clip cuts off
    // their round ends. The separate fourth band slants the other way and crosses the topmost one.
    for (float y : {20.0f, 40.0f, 48.0f})
        c.drawClipped(capsule({8, y + p.bob - 4}, {56, y + p.bob + 3}, 2.6f), band, body);
    c.drawClipped(capsule({8, 25 + p.bob}, {56, 21 + p.bob}, 2.2f), band, body);
}

void drawWerewolf(Canvas& c, const Pose& p, Color fur) {
    Paint furPaint = outlined(fur);
    // The ears are drawn over the body with its own colour, and their bases at about y 20 lie
    // within it.
    for (float x : {22.0f, 42.0f})
        c.draw(polygon({{x - 7, 20 + p.bob}, {x - 2, 5 + p.bob}, {x + 5, 19 + p.bob}}), furPaint);
    c.draw(ellipse({42, 40 + p.bob}, {8, 5.5f}), outlined(shade(fur, 1.45f), 1.2f));
    c.draw(ellipse({47, 37 + p.bob}, {2.2f, 1.6f}), {ink});
    Paint fang{white, ink, 0.8f};
    for (float x : {38.0f, 44.0f}) c.draw(polygon({{x - 1.6f, 43 + p.bob}, {x + 1.6f, 43 + p.bob}, {x, 47 + p.bob}}), fang);
    for (float y : {34.0f, 42.0f})
        c.draw(polygon({{15, y - 4 + p.bob}, {9, y + p.bob}, {15, y + 3 + p.bob}}), furPaint);
}

void drawFrankenstein(Canvas& c, const Pose& p, const Shape& body) {
    Color hair{0.15f, 0.14f, 0.16f, 1};
    // The outline goes along the top and down the right side, then back leftwards in a zigzag from
    // x 56 to 12, with y switching between 20 and 24. The points must stay in this order or the
    // polygon crosses itself. The corners that ignore bob lie outside the body, where the clip
    // removes them.
    std::vector<Vec2> fringe{{0, 0}, {64, 0}, {64, 21}};
    for (int i = 0; i <= 8; ++i) fringe.push_back({56.0f - i * 5.5f, (i % 2 ? 24.0f : 20.0f) + p.bob});
    fringe.push_back({0, 21});
    c.drawClipped(polygon(fringe), outlined(hair), body);
    Paint bolt = outlined({0.72f, 0.74f, 0.78f, 1}, 1.2f);
    // The bolts straddle the body's sides at x 14 and 50, so they are drawn without the clip.
    c.draw(roundedRect({8, 40 + p.bob}, {15, 44 + p.bob}, 1), bolt);
    c.draw(roundedRect({49, 40 + p.bob}, {56, 44 + p.bob}, 1), bolt);
    c.draw(capsule({26, 26 + p.bob}, {36, 25 + p.bob}, 0.6f), {ink});
    for (float x : {28.0f, 31.0f, 34.0f}) c.draw(capsule({x, 23.5f + p.bob}, {x, 27.5f + p.bob}, 0.5f), {ink});
    c.drawClipped(roundedRect({0, 48 + p.bob}, {64, 64}, 0), outlined({0.22f, 0.22f, 0.28f, 1}, 1.2f), body);
}

void drawExtrasBehind(Canvas& c, const Pose& p, const LookRow& look) {
    if (look.extra == Extra::alien) drawAlien(c, p, look.body);
}

void drawExtrasOver(Canvas& c, const Pose& p, const LookRow& look, const Shape& body) {
    switch (look.extra) {
        case Extra::pirate: drawPirate(c, p, body); break;
        case Extra::mummy: drawMummy(c, p, body, look.body); break;
        case Extra::werewolf: drawWerewolf(c, p, look.body); break;
        case Extra::frankenstein: drawFrankenstein(c, p, body); break;
        default: break;
    }
}

// The order of drawing is the layering: feet and feelers go under the body, shading and costume
// over it, then the face, so that hair or bandages never hide the eyes, and the arm last. The
// ghost has no feet and takes a fixed blue-grey edge instead of one derived from its near-white
// body.
void drawCharacter(Canvas& c, const LookRow& look, const Pose& p) {
    if (look.extra != Extra::ghost) drawFeet(c, p, look.body);
    drawExtrasBehind(c, p, look);
    Shape body = bodyShape(p, look.extra);
    Color edge = look.extra == Extra::ghost ? Color{0.35f, 0.42f, 0.6f, 1} : outlineOf(look.body);
    c.draw(body, {look.body, edge, 1.6f});
    // A soft light from the upper left keeps the flat body from looking cut out.
    c.drawClipped(circle({24, 24 + p.bob}, 10), {withAlpha(white, 0.22f)}, body);
    c.drawClipped(ellipse({32, 62 + p.bob}, {22, 10}), {withAlpha(ink, 0.12f)}, body);
    drawExtrasOver(c, p, look, body);
    drawFace(c, p, look.extra);
    drawArm(c, p, look.body);
}

}  // namespace

void addCharacterSprites(std::vector<SpriteDef>& out) {
    for (std::size_t look = 0; look < characterLooks.size(); ++look)
        for (const PoseRow& pose : poses) {
            SpriteDef def;
            def.name = fmt::format("character_{}_{}", characterLooks[look], pose.name);
            def.designPerUnit = 16;  // 4 world units, about 1 at the character's scale of 0.25
            const LookRow& row = lookRows[look];
            // The drawing function keeps references to the table rows, which is sound because both
            // tables live as long as the program; a local copy of a row would be gone by the time
            // it is drawn.
            def.draw = [&row, &pose](Canvas& c) { drawCharacter(c, row, pose.pose); };
            out.push_back(std::move(def));
        }
}

}  // namespace zh::game
