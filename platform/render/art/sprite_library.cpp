/*
 * Gathers sprite definitions into one catalogue, built on first use, and draws a definition into
 * pixels on request. The built-in level and interface sprites go in before the first outside
 * source, so on a name clash they win. The list owns the definitions while the name map points
 * into it. Nothing here locks, so sources must not be added while another thread looks names up.
 */
#include "platform/render/art/sprite_library.h"

#include <algorithm>
#include <map>

namespace zh::art {

namespace {

struct Library {
    std::deque<SpriteDef> sprites;  // a deque, so adding a source moves no definition found before
    std::map<std::string, const SpriteDef*, std::less<>> byName;
    std::vector<SpriteSource> sources;

    void add(SpriteSource source) {
        std::vector<SpriteDef> drawn;
        source(drawn);
        for (SpriteDef& def : drawn) {
            if (byName.contains(def.name)) continue;
            sprites.push_back(std::move(def));
            byName.emplace(sprites.back().name, &sprites.back());
        }
    }
};

Library& library() {
    static Library lib = [] {
        // Returning this by value keeps byName's pointers good, because a moved deque hands over
        // its elements where they lie.
        Library l;
        l.add(addLevelSprites);
        l.add(addUiSprites);
        return l;
    }();
    return lib;
}

}  // namespace

void addSpriteSource(SpriteSource source) {
    Library& lib = library();
    if (!source || std::find(lib.sources.begin(), lib.sources.end(), source) != lib.sources.end()) return;
    lib.sources.push_back(source);
    lib.add(source);
}

const std::deque<SpriteDef>& spriteCatalogue() { return library().sprites; }

const SpriteDef* findSprite(std::string_view name) {
    const Library& lib = library();
    auto it = lib.byName.find(name);
    return it == lib.byName.end() ? nullptr : it->second;
}

SpriteImage drawSprite(const SpriteDef& def, float scale) {
    scale = std::clamp(scale, 0.25f, 8.0f);
    Canvas canvas(def.designWidth, def.designHeight, scale);
    if (def.draw) def.draw(canvas);
    // The canvas's real width sets pixels per unit: 100 design units per unit and 160 wide, drawn
    // 320 pixels wide, gives 200.
    return {canvas.width(), canvas.height(), def.designPerUnit * canvas.width() / def.designWidth, canvas.rgba()};
}

Color outlineOf(Color fill) { return withAlpha(shade(fill, 0.32f), 1); }

Paint outlined(Color fill, float width) { return {fill, outlineOf(fill), width}; }

}  // namespace zh::art
