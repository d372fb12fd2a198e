#pragma once
// Sprite textures by name, made on first use: a PNG of that name in the art folder if there is
// one, else the sprite library's drawing at the screen's density. Only what a frame shows is
// ever drawn or uploaded, which keeps start-up short and memory small.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/art/drawn_ahead.h"
#include "platform/render/coverage.h"
#include "platform/render/sdl_handles.h"

namespace zh {

namespace art {
struct SpriteImage;
}

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;     // pixels
    int height = 0;    // pixels
    Vec2 worldSize;    // world units at scale 1
    bool opaque = false;  // every pixel fully covered: drawn without blending
    std::vector<CoverageBand> coverage;  // clear and solid rows by band; empty: draw it whole
    float slice = 0;            // design units kept unscaled at each edge when stretched (nine-slice)
    float texelsPerDesign = 1;  // pixels of the texture per design unit of its sprite
};

class TextureCache {
public:
    // `artDirectory` holds replacement PNGs (may be empty: drawn art only).
    TextureCache(SDL_Renderer* renderer, std::string artDirectory);

    // nullptr for a name that is neither drawn nor in the art folder (logged once per name).
    const SpriteTexture* get(std::string_view name);
    // Draws the named sprites that are not made yet on several cores at once, so the first frame
    // of a scene waits for its slowest picture rather than for all of them in turn.
    void prepare(const std::vector<std::string_view>& names);
    // Drawings made ahead for the first frame (art/drawn_ahead.h): the next prepare() takes those
    // it needs at its density and lets the rest go.
    void useDrawnAhead(std::unique_ptr<art::DrawnAhead> ahead) { ahead_ = std::move(ahead); }
    // Pixels per design unit for drawn art; a change redraws what is shown at the new density.
    void setDensity(float scale);
    float density() const { return density_; }
    void setSmooth(bool smooth);  // linear filtering (true) or nearest pixels
    std::size_t count() const { return entries_.size(); }
    std::size_t uploads() const { return uploads_; }  // textures made so far

    // A sprite name names a file only if it is plain: letters, digits, '_' and '-'.
    static bool plainName(std::string_view name);

private:
    struct Entry {
        sdl::Texture texture;
        SpriteTexture info;
    };
    Entry load(std::string_view name);
    Entry fromDrawing(const art::SpriteImage& image);
    bool loadFile(std::string_view name, Entry& entry);
    bool upload(int width, int height, const void* rgba, Entry& entry);
    Uint32 nativeFormat();
    Uint32 windowFormat();

    SDL_Renderer* renderer_;
    std::string artDirectory_;
    float density_ = 2;
    bool smooth_ = true;
    Uint32 format_ = SDL_PIXELFORMAT_UNKNOWN;
    // Looked up by name for every drawing of every frame.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> entries_;
    std::size_t uploads_ = 0;
    std::unique_ptr<art::DrawnAhead> ahead_;
    std::unique_ptr<art::DrawnAhead> spent_;  // let go at the next prepare, when its helpers are surely done
};

}  // namespace zh
