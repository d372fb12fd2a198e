// Checkpoint flags: a pole with a waving cloth in the ten shop looks, and the green after-look.
#include <cmath>

#include <fmt/format.h>

#include "game/looks/look_art.h"
#include "game/looks/looks.h"

namespace zh::game {

using namespace zh::art;
using art::Canvas;  // the picture being drawn, not the UI's zh::Canvas

namespace {

enum class Motif { plain, rainbow, pirate, pumpkin };

// The look is the name itself and becomes the end of the sprite's name, so the order of the rows
// does not matter to the sprites.
struct FlagRow {
    std::string_view look;
    Color cloth;
    Motif motif;
};

// The first ten rows repeat the names in flagLooks and the last is flagAfterLook; a name changed
// there must be changed here too. The rainbow's white cloth is covered by its bands.
const FlagRow flagRows[] = {
    {"red", {0.90f, 0.18f, 0.18f, 1}, Motif::plain},     {"blue", {0.20f, 0.42f, 0.92f, 1}, Motif::plain},
    {"yellow", {1.00f, 0.85f, 0.15f, 1}, Motif::plain},  {"orange", {1.00f, 0.55f, 0.10f, 1}, Motif::plain},
    {"lightblue", {0.50f, 0.82f, 1.00f, 1}, Motif::plain}, {"pink", {1.00f, 0.50f, 0.75f, 1}, Motif::plain},
    {"purple", {0.58f, 0.30f, 0.85f, 1}, Motif::plain},  {"rainbow", {1, 1, 1, 1}, Motif::rainbow},
    {"pirate", {0.12f, 0.12f, 0.14f, 1}, Motif::pirate}, {"pumpkin", {1.00f, 0.50f, 0.05f, 1}, Motif::pumpkin},
    {"green", {0.22f, 0.78f, 0.30f, 1}, Motif::plain},
};

// The cloth's edge waves once along its length.
Shape cloth() {
    // The top edge runs left to right and the bottom edge back right to left, so the outline
    // closes without crossing itself. Both use the same sine, which keeps the cloth 26 high
    // throughout: a quarter of the way along, at x 26, it spans y 11 to 37.
    std::vector<Vec2> edge;
    constexpr int steps = 12;
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        edge.push_back({16 + t * 40, 8 + 3 * std::sin(t * 6.2832f)});
    }
    for (int i = steps; i >= 0; --i) {
        float t = static_cast<float>(i) / steps;
        edge.push_back({16 + t * 40, 34 + 3 * std::sin(t * 6.2832f)});
    }
    return polygon(std::move(edge));
}

void drawRainbow(Canvas& c, const Shape& clip) {
    const Color bands[] = {{0.92f, 0.2f, 0.2f, 1}, {1, 0.6f, 0.1f, 1}, {1, 0.9f, 0.2f, 1},
                           {0.3f, 0.8f, 0.3f, 1},  {0.25f, 0.5f, 0.95f, 1}, {0.58f, 0.3f, 0.85f, 1}};
    // Six bands of 5.5 from y 4 reach exactly 37, which covers the waving cloth's whole range of 5
    // to 37.
    for (int i = 0; i < 6; ++i)
        c.drawClipped(roundedRect({0, 4 + i * 5.5f}, {64, 9.5f + i * 5.5f}, 0), {bands[i]}, clip);
}

void drawSkull(Canvas& c) {
    const Color bone{0.96f, 0.95f, 0.9f, 1};
    // The crossed bones meet at (36, 22) and come first, so that the skull covers the crossing.
    c.draw(capsule({28, 16}, {44, 28}, 1.6f), {bone});
    c.draw(capsule({44, 16}, {28, 28}, 1.6f), {bone});
    c.draw(circle({36, 19}, 6), {bone});
    c.draw(roundedRect({32.5f, 22}, {39.5f, 27}, 1.5f), {bone});
    for (float x : {33.6f, 38.4f}) c.draw(circle({x, 19.5f}, 1.8f), {ink});
}

void drawPumpkinFace(Canvas& c) {
    const Color glow{1.0f, 0.92f, 0.35f, 1};
    const Color stem{0.25f, 0.55f, 0.2f, 1};
    // The stem starts on the cloth's top edge and rises above it, so the face is drawn without a
    // clip.
    c.draw(capsule({36, 8}, {38, 4}, 1.5f), outlined(stem, 1));
    for (float x : {30.0f, 42.0f}) c.draw(polygon({{x - 3.5f, 21}, {x + 3.5f, 21}, {x, 15}}), {glow, ink, 1});
    c.draw(polygon({{27, 25}, {45, 25}, {43, 29}, {40, 27.5f}, {36, 30}, {32, 27.5f}, {29, 29}}), {glow, ink, 1});
}

void drawFlag(Canvas& c, const FlagRow& row) {
    c.draw(roundedRect({8, 58}, {20, 63}, 2), outlined({0.45f, 0.45f, 0.5f, 1}));
    c.draw(capsule({14, 6}, {14, 60}, 2), outlined({0.78f, 0.76f, 0.72f, 1}, 1.3f));
    c.draw(circle({14, 5}, 3.5f), outlined({1.0f, 0.8f, 0.2f, 1}, 1.3f));
    Shape shape = cloth();
    c.draw(shape, outlined(row.cloth));
    if (row.motif == Motif::rainbow) drawRainbow(c, shape);
    // This darkens the lower part of the cloth. It follows the rainbow so that the bands are
    // shaded too, and precedes the skull and the pumpkin face so that they keep their full
    // brightness.
    c.drawClipped(roundedRect({16, 20}, {56, 40}, 0), {withAlpha(ink, 0.12f)}, shape);
    if (row.motif == Motif::pirate) drawSkull(c);
    if (row.motif == Motif::pumpkin) drawPumpkinFace(c);
}

}  // namespace

void addFlagSprites(std::vector<SpriteDef>& out) {
    // One more than flagLooks, for the green after-look; only the count is checked, not the names.
    static_assert(std::size(flagRows) == flagLooks.size() + 1);
    for (const FlagRow& row : flagRows) {
        SpriteDef def;
        def.name = fmt::format("flag_{}", row.look);
        def.designPerUnit = 32;  // 2 world units high
        // The captured row is an element of the static table, so the reference stays valid after
        // this function returns.
        def.draw = [&row](Canvas& c) { drawFlag(c, row); };
        out.push_back(std::move(def));
    }
}

}  // namespace zh::game
