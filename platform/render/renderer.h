#pragma once
// Draws a frame of the engine into an SDL renderer: the world's sprites through the main camera,
// in sorting order, then the user interface over them. Knows nothing of windows, so a test can
// draw into any SDL renderer.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/direct_drawing.h"
#include "platform/render/frame_cache.h"
#include "platform/render/frame_damage.h"
#include "platform/render/hidden_rows.h"
#include "platform/render/picture_rows.h"
#include "platform/render/scaled_copies.h"
#include "platform/render/sdl_handles.h"
#include "platform/render/text_renderer.h"
#include "platform/render/texture_cache.h"

namespace zh {

class Backdrop;
class Camera;
class Engine;
class SpriteRenderer;
class UiSystem;

// Quality levels: 0 low (art at half its pixels), 1 medium (three quarters), 2 high (full).
inline constexpr int highestQuality = 2;

struct RendererOptions {
    std::string artDirectory;                                      // PNGs that replace drawn sprites; "" for none
    std::string fontDirectory = "/usr/share/fonts/truetype/dejavu";  // DejaVuSans.ttf and DejaVuSans-Bold.ttf
    // The surface a software renderer without a window draws into, so frames can be drawn into it
    // directly (direct_drawing.h); a window's is found by itself.
    SDL_Surface* surface = nullptr;
    bool direct = true;  // false draws every frame through SDL, for comparisons
};

class Renderer {
public:
    Renderer(SDL_Renderer* renderer, RendererOptions options);
    ~Renderer();

    // Draws the engine's present state into the back buffer (no present); the world alone when
    // `withInterface` is false. A frame that would look exactly like the one before is a copy of
    // it (frame_cache.h).
    void draw(Engine& engine, bool withInterface = true);
    bool lastFrameReused() const { return frames_.reused(); }  // the last draw was such a copy
    bool drawsDirectly() const { return direct_.active(); }    // the last frame went straight into the surface
    // Pixels the last frame drew anew where only its changes were drawn (frame_damage.h): 0 when
    // it was the one before again, -1 when it was drawn whole.
    long changedPixels() const { return changedPixels_; }
    void forgetFrame() { frames_.invalidate(); }  // the screen no longer shows the last frame: draw the next whole
    int spritesDrawn() const { return spritesDrawn_; }  // world sprites drawn in the last frame
    // Textures made so far: pictures, labels and scaled copies; a frame that changes nothing makes none.
    std::size_t texturesMade() const { return textures_.uploads() + text_.labelTextures() + copies_.made(); }
    TextureCache& textures() { return textures_; }
    TextRenderer& text() { return text_; }
    // What the next frame asks of the text renderer for the texts `ui` shows as laid out now.
    static void shownLabels(const UiSystem& ui, std::vector<LabelRequest>& labels);
    // Pixels per design unit the drawn art gets on a screen `height` pixels high at a quality level.
    static float densityFor(int height, int quality);
    SDL_Renderer* sdl() const { return renderer_; }

    // Draws a texture centred at `centre` (screen pixels, y up) with a size in pixels, turned by
    // `degrees` anticlockwise, tinted; shared by the world and the interface. Inside draw() it
    // joins the frame's list of calls, carried out when the frame is complete.
    void drawTexture(SDL_Texture* texture, const SDL_Rect* source, Vec2 centre, Vec2 size, float degrees,
                     bool flipX, bool flipY, Color tint, const std::vector<CoverageBand>* coverage = nullptr);
    void fillRect(Vec2 min, Vec2 max, Color color);  // screen pixels, y up
    int height() const { return height_; }            // of the last frame, pixels
    // Rows that later opaque drawings cover are not drawn (hidden_rows.h); off draws every call
    // whole, for comparisons.
    void setHiding(bool on) { hiding_ = on; }

private:
    void collectSprites(Engine& engine, const Camera* camera);
    void prepareTextures(Engine& engine);
    void drawWorld(Camera* camera);
    void drawSprite(const SpriteRenderer& sprite, const Camera& camera);
    bool offScreen(Vec2 centre, float reach) const;  // screen pixels
    bool coversScreen(const SpriteRenderer& sprite, const Camera& camera);
    // Per drawing of the frame: rows from `from` down are hidden by later drawings; a banded
    // drawing has one such row per band, from bandHidden_[bands].
    struct Hidden {
        int from = 0;
        int bands = -1;
        int strips = -1, stripCount = 0;  // a wide drawing cut column by column: strips_[strips...]
    };
    struct Strip {
        int left, right;  // screen columns
        int hiddenFrom;
    };
    void measureStrips(const SDL_Rect& whole, Hidden& hidden);
    void execute(const DrawCall& call);
    void measureHidden();  // the frame's Hidden, walking its calls from the last
    void measureTexture(const DrawCall& call, Hidden& hidden);
    SDL_Rect wholePixels(const DrawCall& call) const;
    SDL_Rect areaOf(const DrawCall& call) const;  // the screen pixels a call may touch, however drawn
    void measureDamage();  // whether the frame needs drawing only where it changed, and where
    // A wide picture drawn on whole pixels in both frames, moved a little: marks what that changes.
    bool movedPicture(const DrawCall& was, const DrawCall& is, FrameDamage& damage);
    bool drawnThroughSdl(const DrawCall& call);  // scaled or turned by SDL, as drawNow would draw it
    void drawNow(const DrawCall& call, const Hidden& hidden);
    SDL_FRect fillArea(const DrawCall& call) const;   // screen pixels, y down
    SDL_Rect fillPixels(const DrawCall& call) const;  // the whole pixels of that
    void fillNow(const DrawCall& call, const Hidden& hidden);  // drawn directly, less its hidden rows
    // The picture a drawing on whole pixels copies from: the texture at its own size or a copy at
    // the shown size (of the whole picture, for a drawing of a part), and the corner of what is
    // shown in it; nullptr when it is drawn scaled. `ask` asks for a copy, else only finds one.
    SDL_Texture* unscaledSource(const DrawCall& call, const SDL_Rect& whole, SDL_Point& origin, bool ask);
    // Rows of `texture` from `origin` on, onto `at` (its size) of the screen.
    void drawUnscaled(SDL_Texture* texture, SDL_Point origin, const SDL_Rect& at, Color tint,
                      const std::vector<CoverageBand>* coverage, const Hidden& hidden, bool flipX = false,
                      bool flipY = false);
    // Rows of a texture onto the screen as the texture's blend mode says, directly or through SDL.
    void copyRows(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Color tint, bool blend,
                  bool flipX = false, bool flipY = false);
    void drawUi(Engine& engine);  // ui_painter.cpp
    void drawAdvert(Engine& engine);  // advert_painter.cpp: the advert on screen, if any, over all
    void drawEffects(Engine& engine, const Camera* camera);  // effects_painter.cpp
    // Where a backdrop shows this frame, in whole screen pixels (y up): its first copy's lower-left
    // corner and its size; the copies repeat to the right of it.
    struct BackdropPlacement {
        int left = 0, lower = 0, wide = 0, high = 0;
    };
    void collectBackdrops(Engine& engine);  // backdrop_painter.cpp
    bool placeBackdrop(Backdrop& backdrop, const Camera& camera, const SpriteTexture& texture, BackdropPlacement& out);
    bool backdropsCoverScreen(const Camera& camera);
    void drawBackdrops(const Camera& camera);
    void drawFade(Engine& engine);                            // effects_painter.cpp
    SDL_Texture* shadeTile();                                 // effects_painter.cpp; nullptr if none
    void chooseDensity();

    SDL_Renderer* renderer_;
    DirectDrawing direct_;
    TextureCache textures_;
    TextRenderer text_;
    ScaledCopies copies_;
    FrameCache frames_;
    sdl::Texture shade_;  // the black tile of the screen fade, made when first needed
    std::vector<const SpriteRenderer*> order_;  // reused every frame
    std::vector<Backdrop*> backdrops_;          // this frame's, in drawing order
    std::deque<std::vector<CoverageBand>> backdropBands_;  // their bands, joined (backdrop_painter.cpp)
    std::vector<std::string_view> wanted_;      // sprite names of this frame, reused
    std::vector<LabelRequest> labelsWanted_;    // the labels of this frame's texts, reused
    HiddenRows hiddenRows_;
    std::vector<Hidden> hidden_;                // per call of the frame being carried out
    std::vector<int> bandHidden_;
    std::vector<Strip> strips_;
    std::size_t executed_ = 0;                  // calls of the frame carried out so far
    std::vector<SDL_Rect> areas_, previousAreas_;  // areaOf each call of this frame and the last
    // Areas of the last frame's drawings made scaled while their copy was still to be made:
    // drawn from the copy now, they look a little different, so this frame counts them as
    // changed (and then gathers its own while it is carried out).
    std::vector<SDL_Rect> stale_;
    FrameDamage damage_;
    std::vector<std::size_t> throughSdl_;       // calls of this frame drawn by SDL, reused
    PictureRows pictureRows_;
    bool partial_ = false;                      // this frame is drawn only inside damage_
    long changedPixels_ = -1;
    bool hiding_ = true;
    int width_ = 0, height_ = 0;
    int quality_ = 1;
    int spritesDrawn_ = 0;
};

}  // namespace zh
