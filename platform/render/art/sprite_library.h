#pragma once
// Every sprite, drawn by code into RGBA pixels: the platform's own coins, level pieces,
// backgrounds and widget pictures, and whatever families the game adds as sprite sources (its
// characters and flags). Pure C++, no window needed; the renderer uploads what it draws.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/art/canvas.h"

namespace zh::art {

struct SpriteDef {
    std::string name;
    int designWidth = 64;         // design units (a pixel at scale 1)
    int designHeight = 64;
    float designPerUnit = 32;     // design units per world unit: the sprite's size in the world
    bool outlined = true;         // a free-standing shape with a dark edge (not a tile or backdrop)
    std::function<void(Canvas&)> draw;
    // Design units at each edge that a stretched interface picture keeps at their size (its
    // corners and borders: nine-slice drawing); 0 stretches the whole picture.
    float slice = 0;
    // A ground tile whose look follows its neighbours: the piece's name for every set of open
    // sides (tile_edges.h), tileEdgeCombinations of them; empty for a tile that always looks alike.
    std::vector<std::string> edgePieces;
};

struct SpriteImage {
    int width = 0;                // pixels
    int height = 0;               // pixels
    float pixelsPerUnit = 100;    // pixels per world unit
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

// A family of sprites: appends its definitions to `out`.
using SpriteSource = void (*)(std::vector<SpriteDef>& out);

// Adds a family drawn outside the platform. A source added twice counts once, and a name the
// catalogue already holds keeps its first drawing. Entries never move, so a definition found
// before stays valid; add sources before the first frame is drawn.
void addSpriteSource(SpriteSource source);

const std::deque<SpriteDef>& spriteCatalogue();      // the platform's own first, then sources in order
const SpriteDef* findSprite(std::string_view name);  // nullptr if no such sprite
// Draws a sprite at `scale` pixels per design unit (1 for a 1080-pixel-high screen).
SpriteImage drawSprite(const SpriteDef& def, float scale);

// The platform's own parts of the catalogue, one file each.
void addLevelSprites(std::vector<SpriteDef>& out);
void addUiSprites(std::vector<SpriteDef>& out);

// The outline colour of a fill: the same hue, much darker, opaque.
Color outlineOf(Color fill);
Paint outlined(Color fill, float width = 1.5f);

}  // namespace zh::art
