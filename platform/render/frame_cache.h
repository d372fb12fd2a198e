#pragma once
// What does not change is drawn once. A frame is recorded as a list of drawing calls (clear,
// textures, filled rectangles) and then carried out; when a frame's list is the same as the last
// one's, and no picture or label was remade meanwhile, the frame is a copy of the one before: it
// is kept in a screen-sized texture once it has stayed the same for two frames, and from then on
// presenting it costs one opaque copy. A menu that stands still, a paused level or a panel over a
// still world therefore cost about what a cleared frame costs, whatever they show.
//
// A moving world changes the list every frame and is drawn directly, without the extra copy.
// Where the renderer cannot draw into textures, every frame is drawn directly. A frame drawn
// straight into a surface that keeps its pixels (direct_drawing.h) needs no kept texture: when
// nothing changed, the surface still shows it and nothing is drawn at all.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/coverage.h"
#include "platform/render/sdl_handles.h"

namespace zh {

struct DrawCall {
    enum class Kind : std::uint8_t { clear, texture, fill };
    Kind kind = Kind::clear;
    bool flipX = false, flipY = false;
    bool hasSource = false;
    SDL_Texture* texture = nullptr;
    std::uint32_t serial = 0;  // the texture's making (textureSerial): one remade at the same address differs
    SDL_Rect source{};
    Vec2 centre, size;   // screen pixels, y up (a fill: its min and max corners)
    float degrees = 0;   // anticlockwise
    Color tint;          // a clear: its colour
    const std::vector<CoverageBand>* coverage = nullptr;
    friend bool operator==(const DrawCall& a, const DrawCall& b);
};

class FrameCache {
public:
    explicit FrameCache(SDL_Renderer* renderer);

    // Starts recording a frame of width × height pixels; `version` counts the pictures and labels
    // made so far, so a texture remade at a reused address still counts as a change. `surface`
    // names the surface the frame is drawn straight into, which keeps what was drawn last; nullptr
    // when it is drawn through the renderer.
    void begin(int width, int height, std::size_t version, const void* surface = nullptr);
    void add(const DrawCall& call) { calls_.push_back(call); }
    const std::vector<DrawCall>& calls() const { return calls_; }  // this frame's, until finish()
    void setVersion(std::size_t version) { version_ = version; }
    // This frame is drawn even when its calls are the last frame's: some of the last frame's
    // pixels are not what those calls draw now.
    void mustDraw() { mustDraw_ = true; }
    // Shows the recorded frame: copied from the kept one when nothing changed, otherwise carried
    // out by `draw` (into the kept texture first, once the frame has held still for a frame).
    template <class Draw>
    void finish(Draw&& draw);
    bool reused() const { return reused_; }  // the last frame was a copy of the one before
    // Between begin() and finish(): the frame goes into a surface that still shows the last frame,
    // at the same size, so it needs drawing only where it differs from previous().
    bool surfaceHoldsPrevious() const {
        return surface_ && shown_ == surface_ && width_ == previousWidth_ && height_ == previousHeight_;
    }
    const std::vector<DrawCall>& previous() const { return previous_; }
    // Between begin() and finish(): the frame is the last one again, already in its surface, so
    // finish() will draw nothing.
    bool stillInSurface() const { return surfaceHoldsPrevious() && unchanged(); }
    void invalidate() {  // the kept frame's pixels may be lost (device reset)
        valid_ = false;
        shown_ = nullptr;
    }
    std::size_t redraws() const { return redraws_; }  // times the kept frame was drawn anew

private:
    bool unchanged() const;
    template <class Draw>
    void finishKept(bool same, Draw& draw);  // through the renderer, with the kept texture
    bool drawIntoKept();
    void showKept();

    SDL_Renderer* renderer_;
    bool targets_ = false;  // the renderer can draw into textures
    std::vector<DrawCall> calls_, previous_;
    int width_ = 0, height_ = 0, previousWidth_ = 0, previousHeight_ = 0;
    std::size_t version_ = 0, previousVersion_ = 0;
    sdl::Texture kept_;
    int keptWidth_ = 0, keptHeight_ = 0;
    bool valid_ = false;   // kept_ holds the previous frame
    const void* surface_ = nullptr;  // this frame's surface, when drawn straight into one
    const void* shown_ = nullptr;    // the surface that holds the previous frame
    bool reused_ = false;
    bool mustDraw_ = false;
    std::size_t redraws_ = 0;
};

template <class Draw>
void FrameCache::finish(Draw&& draw) {
    bool same = unchanged();
    if (surface_) {
        reused_ = same && shown_ == surface_;
        if (!reused_)
            for (const DrawCall& call : calls_) draw(call);
        shown_ = surface_;
        valid_ = false;  // the kept texture no longer follows the frames
    } else {
        shown_ = nullptr;
        finishKept(same, draw);
    }
    calls_.swap(previous_);
    previousWidth_ = width_;
    previousHeight_ = height_;
    previousVersion_ = version_;
}

template <class Draw>
void FrameCache::finishKept(bool same, Draw& draw) {
    same = same && targets_;
    reused_ = same && valid_;
    if (reused_) {
        showKept();
    } else if (same && drawIntoKept()) {
        for (const DrawCall& call : calls_) draw(call);
        SDL_SetRenderTarget(renderer_, nullptr);
        valid_ = true;
        ++redraws_;
        showKept();
    } else {
        valid_ = false;
        for (const DrawCall& call : calls_) draw(call);
    }
}

}  // namespace zh
