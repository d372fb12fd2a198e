#include "platform/render/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/render/art/sprite_library.h"
#include "platform/render/direct_drawing.h"
#include "platform/render/png.h"
#include "platform/render/png_decoder.h"

namespace zh {

namespace {

constexpr float filePixelsPerUnit = 100;  // for a PNG that replaces no drawn sprite

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string artDirectory)
    : renderer_(renderer), artDirectory_(std::move(artDirectory)) {}

bool TextureCache::plainName(std::string_view name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

namespace {
// What a picture keeps of its sprite's design, whether it was drawn or replaced by a file.
void takeDesign(std::string_view name, SpriteTexture& info) {
    const art::SpriteDef* def = art::findSprite(name);
    if (!def || def->designWidth <= 0) return;
    info.slice = def->slice;
    info.texelsPerDesign = static_cast<float>(info.width) / static_cast<float>(def->designWidth);
}
}  // namespace

const SpriteTexture* TextureCache::get(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        it = entries_.emplace(std::string(name), load(name)).first;
        takeDesign(name, it->second.info);
    }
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

Uint32 TextureCache::nativeFormat() {
    if (format_ != SDL_PIXELFORMAT_UNKNOWN) return format_;
    format_ = SDL_PIXELFORMAT_RGBA32;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_BYTESPERPIXEL(info.texture_formats[i]) == 4 && SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) {
                format_ = info.texture_formats[i];
                break;
            }
    return format_;
}

Uint32 TextureCache::windowFormat() {
    // An opaque picture in the window's own format scales and copies without conversion.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    return format != SDL_PIXELFORMAT_UNKNOWN && SDL_BYTESPERPIXEL(format) == 4 ? format : nativeFormat();
}

TextureCache::Entry TextureCache::load(std::string_view name) {
    Entry entry;
    if (loadFile(name, entry)) return entry;
    if (const art::SpriteDef* def = art::findSprite(name)) return fromDrawing(art::drawSprite(*def, density_));
    log().warning(fmt::format("Sprite \"{}\" does not exist", name));
    return entry;
}

TextureCache::Entry TextureCache::fromDrawing(const art::SpriteImage& image) {
    Entry entry;
    if (upload(image.width, image.height, image.rgba.data(), entry))
        entry.info.worldSize = {image.width / image.pixelsPerUnit, image.height / image.pixelsPerUnit};
    return entry;
}

void TextureCache::prepare(const std::vector<std::string_view>& names) {
    spent_.reset();
    std::unique_ptr<art::DrawnAhead> ahead = std::move(ahead_);
    if (ahead && ahead->density() != density_) ahead.reset();
    std::vector<const art::SpriteDef*> due;
    for (std::string_view name : names) {
        if (entries_.find(name) != entries_.end()) continue;
        const art::SpriteDef* def = art::findSprite(name);
        bool replaced = !artDirectory_.empty() && plainName(name) &&
                        std::filesystem::exists(fmt::format("{}/{}.png", artDirectory_, name));
        if (def && !replaced && std::find(due.begin(), due.end(), def) == due.end()) due.push_back(def);
    }
    spent_ = std::move(ahead);  // kept past this frame, as a helper may still draw what it did not need
    if (spent_) spent_->stop();  // what this frame needs and no helper started is drawn below
    if (due.empty() || (due.size() < 2 && !spent_)) return;  // one picture gains nothing from a helper
    std::vector<art::SpriteImage> images(due.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < due.size(); i = next++) {
            std::optional<art::SpriteImage> drawn = spent_ ? spent_->take(*due[i]) : std::nullopt;
            images[i] = drawn ? std::move(*drawn) : art::drawSprite(*due[i], density_);
        }
    };
    unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8) - 1;
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers && i + 1 < due.size(); ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    // Textures are made here on the main thread: SDL renderers belong to the thread that made them.
    for (std::size_t i = 0; i < due.size(); ++i) {
        auto placed = entries_.emplace(due[i]->name, fromDrawing(images[i])).first;
        takeDesign(due[i]->name, placed->second.info);
    }
}

bool TextureCache::loadFile(std::string_view name, Entry& entry) {
    if (artDirectory_.empty() || !plainName(name)) return false;
    std::string path = fmt::format("{}/{}.png", artDirectory_, name);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // Only a PNG whose header passed goes to the decoder, and only the PNG decoder sees it.
    std::vector<std::uint8_t> bytes;
    PngHeader header;
    std::string refused;
    if (!readPngFile(path, bytes, header, refused)) {
        log().warning(fmt::format("Cannot read {}", refused));
        return false;
    }
    sdl::Surface rgba = decodePng(bytes, refused);
    if (!rgba || SDL_LockSurface(rgba.get()) != 0) {
        log().warning(fmt::format("Cannot read {}: {}", path, rgba ? SDL_GetError() : refused));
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
    // Textures in the renderer's own first format copy without a conversion on every draw, which
    // is most of the cost of a software renderer.
    const auto* bytes = static_cast<const std::uint8_t*>(rgba);
    bool opaque = true;
    for (std::size_t i = 3; opaque && i < static_cast<std::size_t>(width) * height * 4; i += 4) opaque = bytes[i] == 255;
    Uint32 format = opaque ? windowFormat() : nativeFormat();
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4);
    if (SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, format, pixels.data(), width * 4) != 0)
        return false;
    ++uploads_;
    sdl::Texture texture(makeTexture(renderer_, format, width, height, pixels.data(), width * 4));
    if (!texture) {
        log().error(fmt::format("Cannot make a {}x{} texture: {}", width, height, SDL_GetError()));
        return false;
    }
    // An opaque picture (a backdrop, a tile) needs no blending, so it is a plain copy; of a
    // partly clear one (hills under a sky) the clear rows are skipped and the solid ones copied.
    SDL_SetTextureBlendMode(texture.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    entry.info.opaque = opaque;
    if (!opaque) entry.info.coverage = measureCoverage(width, height, bytes);
    SDL_SetTextureScaleMode(texture.get(), smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    entry.info.texture = texture.get();
    entry.info.width = width;
    entry.info.height = height;
    entry.texture = std::move(texture);
    return true;
}

}  // namespace zh
