#pragma once
// Every sprite the game needs, drawn by code into RGBA pixels: the characters in their 14 looks
// with idle, walk and jump frames, the flag looks, coins, level pieces, backgrounds, menu, shop
// and widget pictures. Pure C++, no window needed; the renderer uploads what it draws.
#include <cstdint>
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
};

struct SpriteImage {
    int width = 0;                // pixels
    int height = 0;               // pixels
    float pixelsPerUnit = 100;    // pixels per world unit
    std::vector<std::uint8_t> rgba;  // straight alpha, rows top to bottom
    bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

const std::vector<SpriteDef>& spriteCatalogue();     // in a fixed order
const SpriteDef* findSprite(std::string_view name);  // nullptr if no such sprite
// Draws a sprite at `scale` pixels per design unit (1 for a 1080-pixel-high screen).
SpriteImage drawSprite(const SpriteDef& def, float scale);

// The catalogue's parts, one file each.
void addCharacterSprites(std::vector<SpriteDef>& out);
void addFlagSprites(std::vector<SpriteDef>& out);
void addLevelSprites(std::vector<SpriteDef>& out);
void addUiSprites(std::vector<SpriteDef>& out);

// The outline colour of a fill: the same hue, much darker, opaque.
Color outlineOf(Color fill);
Paint outlined(Color fill, float width = 1.5f);

}  // namespace zh::art
