#include "platform/render/scaled_copies.h"

#include <algorithm>

#include "platform/render/direct_drawing.h"

namespace zh {

namespace {
constexpr std::size_t mostBytes = 48u << 20;  // all copies together
constexpr int largestCopySide = 4096;             // pixels
// A small copy stays a second after its last use: a picture moving across the screen is shown a
// pixel wider or narrower as its rounded edges move, so it wants two sizes by turns.
constexpr std::size_t smallPixels = 256 * 256;
constexpr int smallIdleFrames = 60;
}  // namespace

const std::size_t ScaledCopies::pixelsPerFrame = 1u << 20;  // about one full-screen copy a frame

ScaledCopies::ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    targets_ = renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    readable_ = readableTextures(renderer);
}

SDL_Texture* ScaledCopies::get(SDL_Texture* texture, int width, int height) {
    if (!(targets_ || readable_) || !texture || width <= 0 || height <= 0 || width > largestCopySide || height > largestCopySide) return nullptr;
    auto [it, fresh] = copies_.try_emplace({texture, width, height});
    it->second.idle = 0;
    // A size asked for the first time is drawn scaled: it may be changing (a zoom, a pulse), and
    // the first frame of a scene shows sooner without copies.
    if (it->second.refused) return nullptr;
    if (fresh) {
        ++deferred_;
        return nullptr;
    }
    if (!it->second.texture) {
        std::size_t pixels = static_cast<std::size_t>(width) * height;
        // Making copies is spread over frames; a frame that has made none may make a big one.
        if (pixels > budget_ && budget_ < pixelsPerFrame) {
            ++deferred_;
            return nullptr;
        }
        budget_ -= std::min(pixels, budget_);
        it->second.texture.reset(make(texture, width, height));
        markNewTexture(it->second.texture.get());
        it->second.refused = !it->second.texture;
    }
    return it->second.texture.get();
}

SDL_Texture* ScaledCopies::find(SDL_Texture* texture, int width, int height) {
    auto it = copies_.find({texture, width, height});
    if (it == copies_.end() || !it->second.texture) return nullptr;
    it->second.idle = 0;
    return it->second.texture.get();
}

SDL_Texture* ScaledCopies::make(SDL_Texture* original, int width, int height) {
    std::size_t size = static_cast<std::size_t>(width) * height * 4;
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (bytes_ + size > mostBytes || SDL_QueryTexture(original, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
    SDL_GetTextureBlendMode(original, &blend);
    if (SDL_Texture* copy = readable_ ? stretch(original, width, height) : nullptr) {
        SDL_SetTextureBlendMode(copy, blend);
        bytes_ += size;
        ++made_;
        return copy;
    }
    if (!targets_) return nullptr;
    // An opaque copy in the window's own format is drawn as a straight memory copy.
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_); window && blend == SDL_BLENDMODE_NONE)
        if (Uint32 native = SDL_GetWindowPixelFormat(window); native != SDL_PIXELFORMAT_UNKNOWN) format = native;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!copy) return nullptr;
    ++made_;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    // Copied as it is, alpha included; colour and blending apply when the copy is drawn.
    SDL_SetTextureColorMod(original, 255, 255, 255);
    SDL_SetTextureAlphaMod(original, 255);
    SDL_SetTextureBlendMode(original, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, original, nullptr, nullptr);
    SDL_SetTextureBlendMode(original, blend);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetTextureBlendMode(copy, blend);
    bytes_ += size;
    return copy;
}

SDL_Texture* ScaledCopies::stretch(SDL_Texture* original, int width, int height) {
    TexturePixels from(original);
    if (!from) return nullptr;
    const pixels::Picture& source = from.picture();
    sdl::Texture copy(SDL_CreateTexture(renderer_, from.format(), SDL_TEXTUREACCESS_STREAMING, width, height));
    TexturePixels to(copy.get());
    if (!to) return nullptr;
    // The scaling SDL's software renderer itself does for a drawing of a different size.
    sdl::Surface in(SDL_CreateRGBSurfaceWithFormatFrom(source.data, source.width, source.height, 32, source.pitch,
                                                       from.format()));
    sdl::Surface out(SDL_CreateRGBSurfaceWithFormatFrom(to.picture().data, width, height, 32, to.picture().pitch,
                                                        from.format()));
    SDL_ScaleMode mode = SDL_ScaleModeLinear;
    SDL_GetTextureScaleMode(original, &mode);
    if (!in || !out ||
        (mode == SDL_ScaleModeNearest ? SDL_SoftStretch(in.get(), nullptr, out.get(), nullptr)
                                      : SDL_SoftStretchLinear(in.get(), nullptr, out.get(), nullptr)) != 0)
        return nullptr;
    return copy.release();
}

void ScaledCopies::endFrame() {
    budget_ = pixelsPerFrame;
    deferred_ = 0;
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto [texture, width, height] = it->first;
        std::size_t pixels = static_cast<std::size_t>(width) * height;
        if (it->second.idle++ < (pixels <= smallPixels ? smallIdleFrames : 1)) {
            ++it;
            continue;
        }
        if (it->second.texture) bytes_ -= pixels * 4;
        it = copies_.erase(it);
    }
}

}  // namespace zh
