#include "platform/render/art/sprite_library.h"

#include <algorithm>
#include <map>

namespace zh::art {

const std::vector<SpriteDef>& spriteCatalogue() {
    static const std::vector<SpriteDef> catalogue = [] {
        std::vector<SpriteDef> all;
        addCharacterSprites(all);
        addFlagSprites(all);
        addLevelSprites(all);
        addUiSprites(all);
        return all;
    }();
    return catalogue;
}

const SpriteDef* findSprite(std::string_view name) {
    static const std::map<std::string, const SpriteDef*, std::less<>> index = [] {
        std::map<std::string, const SpriteDef*, std::less<>> byName;
        for (const SpriteDef& def : spriteCatalogue()) byName.emplace(def.name, &def);
        return byName;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

SpriteImage drawSprite(const SpriteDef& def, float scale) {
    scale = std::clamp(scale, 0.25f, 8.0f);
    Canvas canvas(def.designWidth, def.designHeight, scale);
    if (def.draw) def.draw(canvas);
    return {canvas.width(), canvas.height(), def.designPerUnit * canvas.width() / def.designWidth, canvas.rgba()};
}

Color outlineOf(Color fill) { return withAlpha(shade(fill, 0.32f), 1); }

Paint outlined(Color fill, float width) { return {fill, outlineOf(fill), width}; }

}  // namespace zh::art
