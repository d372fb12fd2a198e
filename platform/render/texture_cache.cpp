#include "platform/render/texture_cache.h"

#include <cctype>
#include <filesystem>

#include <SDL_image.h>
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/art/sprite_library.h"

namespace zh {

namespace {
constexpr float filePixelsPerUnit = 100;  // for a PNG that replaces no drawn sprite
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDirectory)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)) {}

bool TextureCache::plainName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

const SpriteTexture* TextureCache::get(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) it = entries_.emplace(std::string(name), load(name)).first;
    return it->second.texture ? &it->second.info : nullptr;
}

void TextureCache::setDensity(float scale) {
    if (scale == density_ || !(scale > 0)) return;
    density_ = scale;
    entries_.clear();
}

void TextureCache::setSmooth(bool smooth) {
    if (smooth == smooth_) return;
    smooth_ = smooth;
    for (auto& [name, entry] : entries_)
        if (entry.texture) SDL_SetTextureScaleMode(entry.texture.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

TextureCache::Entry TextureCache::load(std::string_view name) {
    Entry entry;
    if (loadFile(name, entry)) return entry;
    if (const art::SpriteDef* def = art::findSprite(name)) {
        art::SpriteImage image = art::drawSprite(*def, density_);
        if (upload(image.width, image.height, image.rgba.data(), entry))
            entry.info.worldSize = {image.width / image.pixelsPerUnit, image.height / image.pixelsPerUnit};
        return entry;
    }
    log().warning(fmt::format("Sprite \"{}\" does not exist", name));
    return entry;
}

bool TextureCache::loadFile(std::string_view name, Entry& entry) {
    if (artDirectory_.empty() || !plainName(name)) return false;
    std::string path = fmt::format("{}/{}.png", artDirectory_, name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    sdl::Surface loaded(IMG_Load(path.c_str()));
    sdl::Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        log().warning(fmt::format("Cannot read {}: {}", path, IMG_GetError()));
        return false;
    }
    bool ok = rgba->pitch == rgba->w * 4 && upload(rgba->w, rgba->h, rgba->pixels, entry);
    SDL_UnlockSurface(rgba.get());
    if (!ok) return false;
    // A replacement keeps the drawn sprite's size in the world, so levels need no change.
    const art::SpriteDef* def = art::findSprite(name);
    entry.info.worldSize = def ? Vec2{def->designWidth / def->designPerUnit, def->designHeight / def->designPerUnit}
                               : Vec2{rgba->w / filePixelsPerUnit, rgba->h / filePixelsPerUnit};
    return true;
}

bool TextureCache::upload(int width, int height, const void* rgba, Entry& entry) {
    if (!renderer_ || width <= 0 || height <= 0) return false;
    sdl::Texture texture(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
    if (!texture || SDL_UpdateTexture(texture.get(), nullptr, rgba, width * 4) != 0) {
        log().error(fmt::format("Cannot make a {}x{} texture: {}", width, height, SDL_GetError()));
        return false;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.info.texture = texture.get();
    entry.info.width = width;
    entry.info.height = height;
    entry.texture = std::move(texture);
    return true;
}

}  // namespace zh
