// Pictures for menus, shops and the on-screen controls. Controls are light so that a button's
// colour tint shows; icons are white glyphs with a dark edge that read on any panel.
#include <cmath>

#include "platform/render/art/sprite_library.h"

namespace zh::art {

namespace {

const Color paper{0.97f, 0.97f, 0.95f, 1};

Paint glyph() { return {white, ink, 2.2f}; }

void drawButton(Canvas& c, bool round) {
    // Pixels divided by the scale give design units again, so the fixed insets below fit at
    // whatever scale the canvas has.
    float w = static_cast<float>(c.width()) / c.scale();
    float h = static_cast<float>(c.height()) / c.scale();
    Shape face = round ? circle({w / 2, h / 2}, h / 2 - 3) : roundedRect({3, 3}, {w - 3, h - 3}, 14);
    c.draw(face, {paper, ink, 2});
    c.drawClipped(roundedRect({0, h * 0.62f}, {w, h}, 0), {withAlpha(ink, 0.1f)}, face);
    c.drawClipped(roundedRect({0, 0}, {w, h * 0.18f}, 0), {withAlpha(white, 0.6f)}, face);
}

void drawPanel(Canvas& c) {
    c.draw(roundedRect({2, 2}, {126, 126}, 16), {{0.12f, 0.12f, 0.2f, 0.97f}, {0.9f, 0.9f, 1.0f, 0.55f}, 2});
}

void drawJoystickBackground(Canvas& c) {
    c.draw(circle({64, 64}, 58), {{1, 1, 1, 0.22f}, {0.1f, 0.1f, 0.15f, 0.45f}, 3});
    for (int i = 0; i < 4; ++i) {
        // Arrowheads a quarter turn apart, starting at the right: for i = 0 the tip is (114, 64)
        // and the base corners are (104, 71) and (104, 57).
        float a = i * pi / 2;
        Vec2 dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        Vec2 tip = Vec2{64, 64} + dir * 50, base = Vec2{64, 64} + dir * 40;
        c.draw(polygon({tip, base + side * 7, base - side * 7}), {{1, 1, 1, 0.6f}});
    }
}

void drawJoystickHandle(Canvas& c) {
    Shape knob = circle({32, 32}, 27);
    c.draw(knob, {{0.95f, 0.95f, 0.98f, 0.95f}, ink, 2.5f});
    c.drawClipped(circle({24, 24}, 13), {withAlpha(white, 0.7f)}, knob);
}

// Here at is the middle of the head's lower edge: the tip lies size above it and the shaft ends
// size below. The shaft starts one unit inside the head, so the union has no seam and gets a
// single outline.
void drawUpArrow(Canvas& c, Vec2 at, float size) {
    c.draw(unite(polygon({at + Vec2{0, -size}, at + Vec2{size, 0}, at + Vec2{-size, 0}}),
                 roundedRect(at + Vec2{-size * 0.38f, -1}, at + Vec2{size * 0.38f, size}, 2)),
           glyph());
}

void drawJumpButton(Canvas& c) {
    c.draw(circle({48, 48}, 43), {{1.0f, 0.62f, 0.2f, 0.92f}, ink, 3});
    drawUpArrow(c, {48, 46}, 20);
}

void drawCheck(Canvas& c) {
    Paint p = glyph();
    c.draw(unite(capsule({10, 26}, {20, 36}, 4), capsule({20, 36}, {38, 13}, 4)), p);
}

void drawGear(Canvas& c) {
    std::vector<Vec2> teeth;
    for (int i = 0; i < 32; ++i) {
        // Points come in pairs, two at radius 20 and then two at 15, so 32 points make eight
        // teeth. The half step centres the first tooth on 11.25 degrees.
        float a = (i + 0.5f) * pi / 16, r = (i / 2) % 2 ? 15.0f : 20.0f;
        teeth.push_back({24 + r * std::cos(a), 24 + r * std::sin(a)});
    }
    c.draw(subtract(polygon(teeth), circle({24, 24}, 6)), glyph());
}

void drawLock(Canvas& c) {
    // The shackle goes first: the body drawn next starts at y 21 and hides its lower end, which
    // reaches 30.
    c.draw(subtract(roundedRect({14, 6}, {34, 30}, 10), roundedRect({19, 11}, {29, 30}, 5)), {{0.8f, 0.8f, 0.84f, 1}, ink, 2});
    c.draw(roundedRect({9, 21}, {39, 43}, 4), {{1.0f, 0.78f, 0.2f, 1}, ink, 2.2f});
    c.draw(unite(circle({24, 30}, 3.5f), roundedRect({22.5f, 30}, {25.5f, 37}, 1)), {ink});
}

void drawTrophy(Canvas& c) {
    Color gold{1.0f, 0.8f, 0.2f, 1};
    Paint p = {gold, ink, 2};
    // This ring shows as the two handles, and its lowest arc, from y 26 to 30, bridges the bowl,
    // which ends at 26, and the stem, which starts at 28.
    c.draw(subtract(circle({24, 17}, 13), circle({24, 17}, 9)), p);
    c.draw(intersect(circle({24, 12}, 14), roundedRect({10, 6}, {38, 30}, 0)), p);
    c.draw(roundedRect({21, 28}, {27, 36}, 1), p);
    c.draw(roundedRect({14, 36}, {34, 43}, 2), p);
}

void drawStar(Canvas& c) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten corners 36 degrees apart alternate between radius 20 and 9; starting at minus a
        // quarter turn puts the first one straight up, at (24, 5).
        float a = -pi / 2 + i * pi / 5, r = i % 2 ? 9.0f : 20.0f;
        points.push_back({24 + r * std::cos(a), 25 + r * std::sin(a)});
    }
    c.draw(polygon(points), {{1.0f, 0.85f, 0.2f, 1}, ink, 2});
}

void drawRestart(Canvas& c) {
    Shape ring = subtract(circle({24, 25}, 16), circle({24, 25}, 9.5f));
    // The triangle takes about an eighth of the ring out at the upper right, and the arrowhead
    // then sits over the upper end of that gap.
    c.draw(subtract(ring, polygon({{24, 25}, {48, 0}, {48, 25}})), glyph());
    c.draw(polygon({{36, 3}, {43, 20}, {28, 17}}), glyph());
}

void drawSpeaker(Canvas& c) {
    c.draw(polygon({{8, 18}, {16, 18}, {27, 8}, {27, 40}, {16, 30}, {8, 30}}), glyph());
    // The arcs are thin rings around the middle of the cone's mouth; keeping what lies right of x
    // 30 leaves a gap after the cone, which ends at 27.
    for (float r : {9.0f, 15.0f})
        c.draw(intersect(subtract(circle({27, 24}, r + 2), circle({27, 24}, r)), roundedRect({30, 0}, {48, 48}, 0)), glyph());
}

// The letters must match those in the icons table; one with no case leaves the canvas untouched
// and reports no error.
void drawIcon(Canvas& c, char kind) {
    switch (kind) {
        case 'p': c.draw(polygon({{15, 9}, {39, 24}, {15, 39}}), glyph()); break;
        case 'z':
            c.draw(roundedRect({12, 9}, {20, 39}, 2), glyph());
            c.draw(roundedRect({28, 9}, {36, 39}, 2), glyph());
            break;
        case 's': drawGear(c); break;
        case 'b':
            c.draw(subtract(roundedRect({9, 17}, {39, 41}, 4), roundedRect({0, 0}, {48, 17}, 0)), glyph());
            // The cut reaches y 30, past the outer shape's end at 26, so an arch open at the
            // bottom remains; its legs lie over the body drawn before it.
            c.draw(subtract(roundedRect({16, 8}, {32, 26}, 8), roundedRect({20, 12}, {28, 30}, 4)), glyph());
            break;
        case 'g':
            for (int i = 0; i < 3; ++i) c.draw(roundedRect({9 + i * 11.0f, 36 - i * 10.0f}, {17 + i * 11.0f, 40}, 1.5f), glyph());
            break;
        case 'h':
            c.draw(unite(polygon({{24, 7}, {42, 23}, {6, 23}}), roundedRect({12, 22}, {36, 40}, 1)), glyph());
            c.draw(roundedRect({21, 29}, {27, 40}, 1), {ink});
            break;
        case 'r': drawRestart(c); break;
        case '<': c.draw(unite(polygon({{7, 24}, {22, 10}, {22, 38}}), roundedRect({20, 19}, {41, 29}, 2)), glyph()); break;
        case '>': c.draw(unite(polygon({{41, 24}, {26, 10}, {26, 38}}), roundedRect({7, 19}, {28, 29}, 2)), glyph()); break;
        case 'l': drawLock(c); break;
        case 'c': drawCheck(c); break;
        case 'x': c.draw(unite(capsule({13, 13}, {35, 35}, 4), capsule({35, 13}, {13, 35}, 4)), glyph()); break;
        case 'v':
            c.draw(roundedRect({5, 10}, {43, 38}, 5), {{0.25f, 0.55f, 0.95f, 1}, ink, 2});
            c.draw(polygon({{19, 16}, {32, 24}, {19, 32}}), {white});
            break;
        case 't': drawTrophy(c); break;
        case '*': drawStar(c); break;
        case 'm': drawSpeaker(c); break;
        default: break;
    }
}

struct IconRow {
    const char* name;
    char kind;
};

const IconRow icons[] = {{"icon_play", 'p'},    {"icon_pause", 'z'},   {"icon_settings", 's'}, {"icon_shop", 'b'},
                         {"icon_stats", 'g'},   {"icon_home", 'h'},    {"icon_restart", 'r'},  {"icon_back", '<'},
                         {"icon_next", '>'},    {"icon_lock", 'l'},    {"icon_check", 'c'},    {"icon_close", 'x'},
                         {"icon_video", 'v'},   {"icon_trophy", 't'},  {"icon_star", '*'},     {"icon_sound", 'm'}};

// The fixed 100 design units per world unit makes the 160 by 64 button 1.6 by 0.64 units in the
// world. The empty list at the end means no edge pieces.
SpriteDef def(std::string name, int w, int h, bool outlinedShape, std::function<void(Canvas&)> draw, float slice = 0) {
    return {std::move(name), w, h, 100, outlinedShape, std::move(draw), slice, {}};
}

}  // namespace

void addUiSprites(std::vector<SpriteDef>& out) {
    out.push_back(def("ui_white", 8, 8, false, [](Canvas& c) { c.draw(roundedRect({0, 0}, {8, 8}, 0), {white}); }));
    // The slice must hold a whole rounded corner: inset 3 plus radius 14 is 17, within 20. The
    // panel (2 + 16 within 24) and the focus ring (8 + 13 within 22) keep the same rule.
    out.push_back(def("ui_button", 160, 64, true, [](Canvas& c) { drawButton(c, false); }, 20));
    out.push_back(def("ui_button_round", 64, 64, true, [](Canvas& c) { drawButton(c, true); }));
    out.push_back(def("ui_panel", 128, 128, false, drawPanel, 24));
    // The keyboard focus: a bright ring drawn around the focused button.
    out.push_back(def("ui_focus", 64, 64, false, [](Canvas& c) {
        c.draw(subtract(roundedRect({2, 2}, {62, 62}, 18), roundedRect({8, 8}, {56, 56}, 13)),
               {{1.0f, 0.84f, 0.25f, 1}, {1.0f, 0.97f, 0.8f, 1}, 1.5f});
    }, 22));
    out.push_back(def("joystick_background", 128, 128, false, drawJoystickBackground));
    out.push_back(def("joystick_handle", 64, 64, true, drawJoystickHandle));
    out.push_back(def("jump_button", 96, 96, true, drawJumpButton));
    out.push_back(def("slider_background", 128, 16, true,
                      [](Canvas& c) { c.draw(capsule({8, 8}, {120, 8}, 5), {{0.3f, 0.3f, 0.36f, 1}, ink, 1.5f}); }));
    out.push_back(def("slider_fill", 128, 16, true,
                      [](Canvas& c) { c.draw(capsule({8, 8}, {120, 8}, 5), {{0.35f, 0.75f, 1.0f, 1}, ink, 1.5f}); }));
    out.push_back(def("slider_handle", 32, 32, true, [](Canvas& c) { c.draw(circle({16, 16}, 12), {paper, ink, 2}); }));
    out.push_back(def("toggle_background", 48, 48, true,
                      [](Canvas& c) { c.draw(roundedRect({5, 5}, {43, 43}, 8), {paper, ink, 2.2f}); }));
    out.push_back(def("toggle_checkmark", 48, 48, true, [](Canvas& c) {
        c.draw(unite(capsule({12, 25}, {21, 34}, 4), capsule({21, 34}, {37, 14}, 4)), {{0.25f, 0.7f, 0.3f, 1}, ink, 1.8f});
    }));
    out.push_back(def("dropdown_arrow", 32, 32, true,
                      [](Canvas& c) { c.draw(polygon({{7, 11}, {25, 11}, {16, 23}}), {{0.38f, 0.38f, 0.44f, 1}, ink, 1.2f}); }));
    // The letter is copied into the stored function, which runs later, when the sprite is drawn.
    for (const IconRow& icon : icons)
        out.push_back(def(icon.name, 48, 48, true, [kind = icon.kind](Canvas& c) { drawIcon(c, kind); }));
}

}  // namespace zh::art
