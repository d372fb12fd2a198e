#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/art/tile_edges.h"
#include "platform/render/backdrop.h"
#include "platform/render/camera.h"
#include "platform/render/roster.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_edges.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"

namespace zh {

static_assert(highestQuality == Screen::highestQuality, "the settings screen offers the renderer's quality levels");

namespace {

std::uint8_t byte(float unit) { return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

// A world matrix as a rotation after a signed x scale and a positive y scale: a mirrored sprite
// is drawn flipped instead of turned upside down.
struct Placement {
    float degrees;  // anticlockwise
    float scaleX;   // signed
    float scaleY;   // positive
};

Placement decompose(const Affine& m) {
    float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    float angle = scaleY > 0 ? std::atan2(-m.c, m.d) : std::atan2(m.b, m.a);
    float scaleX = m.a * std::cos(angle) + m.b * std::sin(angle);
    return {angle / degreesToRadians, scaleX, scaleY};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, RendererOptions options)
    : renderer_(renderer),
      direct_(renderer, options.surface, options.direct),
      textures_(renderer, std::move(options.artDirectory)),
      text_(renderer, std::move(options.fontDirectory)),
      copies_(renderer),
      frames_(renderer) {}

Renderer::~Renderer() = default;

float Renderer::densityFor(int height, int quality) {
    // Drawn art carries twice its design size at 1080 lines, and more on denser screens, so a
    // sprite is scaled down, never up, at the sizes levels use.
    // Lower quality levels draw the art at fewer pixels, for devices short of memory.
    float lines = static_cast<float>(std::max(height, 1));
    float density = std::clamp(std::round(lines / 1080 * 4) / 2, 1.0f, 4.0f);
    if (quality < highestQuality) density = std::max(1.0f, std::round(density * (quality <= 0 ? 2 : 3)) / 4);
    return density;
}

void Renderer::chooseDensity() {
    float density = densityFor(height_, quality_);
    if (density != textures_.density()) copies_.clear();  // their originals are about to go
    textures_.setDensity(density);
}

void Renderer::draw(Engine& engine, bool withInterface) {
    if (SDL_GetRendererOutputSize(renderer_, &width_, &height_) != 0 || width_ <= 0 || height_ <= 0) return;
    quality_ = engine.screen().qualityLevel;
    chooseDensity();
    engine.ui().layout();  // changes made during the frame show at once
    Camera* camera = Camera::main(engine);
    collectSprites(engine, camera);
    prepareTextures(engine);
    // Drawn straight into the surface, a frame like the one before is already on the screen.
    const void* keeps = direct_.begin(width_, height_) ? direct_.surfaceIdentity() : nullptr;
    frames_.begin(width_, height_, textures_.uploads() + text_.labelTextures(), keeps);
    drawWorld(camera);
    drawEffects(engine, camera);
    if (withInterface) {
        drawUi(engine);
        drawFade(engine);
        drawAdvert(engine);
    }
    // Labels made while the frame was recorded count as a change of this frame.
    frames_.setVersion(textures_.uploads() + text_.labelTextures());
    executed_ = 0;
    // A frame like the last one in the surface is not drawn, and its calls keep their areas.
    if (!stale_.empty()) frames_.mustDraw();
    bool still = direct_.active() && frames_.stillInSurface();
    if (still) {
        partial_ = false;
        changedPixels_ = 0;
    } else {
        measureDamage();
    }
    stale_.clear();
    frames_.finish([this](const DrawCall& call) { execute(call); });
    direct_.clipTo(nullptr);
    if (!still) previousAreas_.swap(areas_);
    text_.endFrame();
    if (!frames_.reused()) {
        // A picture drawn scaled while its copy is still to be made looks a little unlike the
        // copy, so such a frame is not the one kept (drawn straight into the surface, only those
        // pictures' areas are drawn again).
        if (copies_.deferred() > 0 && !direct_.active()) frames_.invalidate();
        copies_.endFrame();  // a copied frame asked for no copies, and needs them all
        pictureRows_.endFrame();
    }
}

namespace {
constexpr int movedWidest = 256;  // pixels: wide pictures (backdrops) are followed as they move
}  // namespace

void Renderer::measureDamage() {
    partial_ = false;
    changedPixels_ = -1;
    areas_.clear();
    if (!direct_.active()) return;
    for (const DrawCall& call : frames_.calls()) areas_.push_back(areaOf(call));
    if (!frames_.surfaceHoldsPrevious() || previousAreas_.size() != frames_.previous().size()) return;
    damage_.measure(frames_.previous(), previousAreas_, frames_.calls(), areas_, width_, height_,
                    {movedWidest, [this](const DrawCall& was, const DrawCall& is, FrameDamage& damage) {
                         return movedPicture(was, is, damage);
                     }});
    for (const SDL_Rect& area : stale_) damage_.mark(area);
    // Drawn scaled or turned by SDL, a picture cut at a rectangle's edge rounds differently
    // there than drawn whole, so one touching the change is drawn whole, and all under it again.
    throughSdl_.clear();
    for (std::size_t i = 0; i < areas_.size(); ++i)
        if (drawnThroughSdl(frames_.calls()[i])) throughSdl_.push_back(i);
    for (bool widened = !throughSdl_.empty(); widened;) {
        widened = false;
        for (std::size_t i : throughSdl_) widened = damage_.widen(areas_[i]) || widened;
    }
    damage_.gather();
    partial_ = true;
    changedPixels_ = static_cast<long>(damage_.changedPixels());
    direct_.clipTo(&damage_.rects());
}

bool Renderer::drawnThroughSdl(const DrawCall& call) {
    if (call.kind != DrawCall::Kind::texture) return false;
    if (std::fabs(call.degrees) >= 1e-3f) return true;
    SDL_Rect whole = wholePixels(call);
    SDL_Point origin{};
    return whole.w > 0 && whole.h > 0 && !unscaledSource(call, whole, origin, false);
}

bool Renderer::movedPicture(const DrawCall& was, const DrawCall& is, FrameDamage& damage) {
    constexpr int furthest = 64;  // pixels
    if (was.kind != DrawCall::Kind::texture || is.kind != DrawCall::Kind::texture || was.texture != is.texture ||
        was.serial != is.serial || was.hasSource || is.hasSource || was.flipX || is.flipX || was.flipY || is.flipY ||
        was.degrees != 0 || is.degrees != 0 || !(was.tint == is.tint) || was.coverage != is.coverage ||
        !(was.size == is.size))
        return false;
    SDL_Rect a = wholePixels(was), b = wholePixels(is);
    if (a.w != b.w || a.h != b.h || a.w < movedWidest || std::abs(a.x - b.x) > furthest || std::abs(a.y - b.y) > furthest)
        return false;
    // The picture both frames copy pixel for pixel: the texture at its own size or its copy.
    SDL_Point origin{};
    SDL_Texture* picture = unscaledSource(is, b, origin, false);
    const PictureRows::Rows* rows = picture ? pictureRows_.of(picture) : nullptr;
    if (!rows || origin.x != 0 || origin.y != 0 || rows->width != b.w || rows->height != b.h) return false;
    // Where only one of the two frames covers the screen, it changes; a screen row on which a row
    // lands where a row with the same pixels was before changes from each place that row changes
    // colour over the distance moved. A row that lands where its neighbour was changes where the
    // two rows differ, and where the neighbour changes colour over the distance moved (a pixel
    // that differs from the one it replaces differs from the neighbour's pixel above or below it,
    // or that pixel from the one it replaces). Any other row changes across both drawings.
    int low = std::min(a.x, b.x), high = std::max(a.x, b.x);
    int top = std::min(a.y, b.y), bottom = std::max(a.y, b.y) + a.h;
    damage.mark({low, top, high - low, bottom - top});
    damage.mark({low + a.w, top, high - low, bottom - top});
    // Marks on screen row y the spans [start[r], start[r + 1]) of `spans`, each widened to
    // [first + left, second + right).
    auto markSpans = [&](int y, const std::vector<int>& start, const std::vector<PictureRows::Span>& spans, int r,
                         int left, int right) {
        for (int k = start[static_cast<std::size_t>(r)]; k < start[static_cast<std::size_t>(r) + 1]; ++k) {
            const PictureRows::Span& span = spans[static_cast<std::size_t>(k)];
            damage.markRow(y, span.first + left, span.second + right);
        }
    };
    int marked = -2;  // what the row above marked: -1 all of it, else the spans of that row
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y) {
        int before = y - a.y, now = y - b.y;
        bool inBoth = before >= 0 && before < a.h && now >= 0 && now < a.h;
        bool alike = inBoth && rows->same[static_cast<std::size_t>(before)] == rows->same[static_cast<std::size_t>(now)];
        if (!alike && inBoth && std::abs(before - now) == 1) {
            markSpans(y, rows->pairStart, rows->pairSpans, std::min(before, now), b.x, b.x);
            if (high > low) markSpans(y, rows->start, rows->spans, before, low, high);
            marked = -2;
            continue;
        }
        int marks = alike ? rows->spansOf[static_cast<std::size_t>(now)] : -1;
        // A row marking what the row above marked needs no marks, unless it starts a row of cells.
        if (marks == marked && y % FrameDamage::cell != 0) continue;
        marked = marks;
        if (marks < 0) damage.markRow(y, low, high + a.w);
        else markSpans(y, rows->start, rows->spans, marks, low, high);
    }
    return true;
}

void Renderer::execute(const DrawCall& call) {
    if (executed_ == 0 && hiding_) measureHidden();
    Hidden hidden = hiding_ && executed_ < hidden_.size() ? hidden_[executed_] : Hidden{height_};
    std::size_t index = executed_++;
    if (partial_ && index < areas_.size() && !damage_.touches(areas_[index])) return;  // unchanged there
    switch (call.kind) {
        case DrawCall::Kind::clear:
            if (direct_.active()) {
                direct_.fill({0, 0, width_, std::min(hidden.from, height_)},
                             {byte(call.tint.r), byte(call.tint.g), byte(call.tint.b), 255}, false);
                break;
            }
            SDL_SetRenderDrawColor(renderer_, byte(call.tint.r), byte(call.tint.g), byte(call.tint.b), 255);
            if (hidden.from >= height_) {
                SDL_RenderClear(renderer_);
            } else if (hidden.from > 0) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_Rect shown{0, 0, width_, hidden.from};
                SDL_RenderFillRect(renderer_, &shown);
            }
            break;
        case DrawCall::Kind::texture: {
            std::size_t deferred = copies_.deferred();
            drawNow(call, hidden);
            if (copies_.deferred() > deferred && index < areas_.size()) stale_.push_back(areas_[index]);
            break;
        }
        case DrawCall::Kind::fill: fillNow(call, hidden); break;
    }
}

namespace {
// A coverage band on a drawing at `at`: its columns, and its clear rows at the top and solid rows
// at the bottom less a row of margin each, so an edge softened by scaling stays blended.
struct BandRows {
    int x0, x1, clear, solid;
};
BandRows bandRows(const CoverageBand& band, const SDL_Rect& at) {
    return {static_cast<int>(std::lround(band.left * at.w)), static_cast<int>(std::lround(band.right * at.w)),
            std::max(0, static_cast<int>(band.clearTop * at.h) - 1),
            std::max(0, static_cast<int>(band.solidBottom * at.h) - 1)};
}
}  // namespace

void Renderer::measureHidden() {
    const std::vector<DrawCall>& calls = frames_.calls();
    hiddenRows_.begin(width_, height_);
    hidden_.assign(calls.size(), Hidden{height_, -1});
    bandHidden_.clear();
    strips_.clear();
    for (std::size_t i = calls.size(); i-- > 0;) {
        const DrawCall& call = calls[i];
        if (call.kind == DrawCall::Kind::clear) hidden_[i].from = hiddenRows_.from(0, width_);
        else if (call.kind == DrawCall::Kind::texture) measureTexture(call, hidden_[i]);
        else if (SDL_Rect area = fillPixels(call); area.w > 0) {
            hidden_[i].from = hiddenRows_.from(area.x, area.x + area.w);
            if (byte(call.tint.a) == 255) hiddenRows_.cover(area.x, area.x + area.w, area.y, area.y + area.h);
        }
    }
}

// Mirrors drawNow's choice of how a drawing is made: only what is drawn on whole pixels is cut
// short, and only pixels surely opaque hide what lies under them.
void Renderer::measureTexture(const DrawCall& call, Hidden& hidden) {
    if (call.flipX || call.flipY || std::fabs(call.degrees) >= 1e-3f || call.tint.a <= 0) return;
    SDL_Rect whole = wholePixels(call);
    if (whole.w <= 0 || whole.h <= 0) return;
    SDL_Point origin{};
    SDL_Texture* copy = unscaledSource(call, whole, origin, false);
    bool scaled = !copy;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(copy ? copy : call.texture, &blend);
    bool opaque = blend == SDL_BLENDMODE_NONE && call.tint.a >= 1;
    int right = whole.x + whole.w, bottom = whole.y + whole.h;
    if (scaled) {
        // Scaled at its own edges: drawn whole, and only its inner pixels surely hide.
        if (opaque) hiddenRows_.cover(whole.x + 1, right - 1, whole.y + 1, bottom - 1);
        return;
    }
    if (blend != SDL_BLENDMODE_NONE && call.tint.a >= 1 && call.coverage && !call.coverage->empty()) {
        hidden.bands = static_cast<int>(bandHidden_.size());
        for (const CoverageBand& band : *call.coverage) {
            BandRows rows = bandRows(band, whole);
            bandHidden_.push_back(hiddenRows_.from(whole.x + rows.x0, whole.x + rows.x1));
        }
        for (const CoverageBand& band : *call.coverage) {
            BandRows rows = bandRows(band, whole);
            if (rows.solid > 0) hiddenRows_.cover(whole.x + rows.x0, whole.x + rows.x1, bottom - rows.solid, bottom);
        }
        return;
    }
    hidden.from = hiddenRows_.from(whole.x, right);
    if (direct_.active()) measureStrips(whole, hidden);
    if (opaque) hiddenRows_.cover(whole.x, right, whole.y, bottom);
}

// A wide drawing (a sky) over ground of different heights is cut column by column at the rows
// hidden there, in strips joined while their cuts lie within a few rows. Drawn straight into the
// surface a strip costs no more than its pixels; through SDL each piece costs a call, so there
// the drawing is cut at its lowest row only.
void Renderer::measureStrips(const SDL_Rect& whole, Hidden& hidden) {
    constexpr int columns = 16, slack = 8, widest = 256;
    int left = std::max(whole.x, 0), right = std::min(whole.x + whole.w, width_);
    if (right - left < widest) return;
    std::size_t first = strips_.size();
    int least = 0;  // the highest cut of the last strip
    for (int x = left; x < right; x += columns) {
        int end = std::min(x + columns, right), from = hiddenRows_.from(x, end);
        if (strips_.size() > first) {
            Strip& last = strips_.back();
            int low = std::max(last.hiddenFrom, from), high = std::min(least, from);
            if (low - high <= slack) {
                last.right = end;
                last.hiddenFrom = low;
                least = high;
                continue;
            }
        }
        strips_.push_back({x, end, from});
        least = from;
    }
    if (strips_.size() - first < 2) {
        strips_.resize(first);  // one strip is the whole drawing
        return;
    }
    hidden.strips = static_cast<int>(first);
    hidden.stripCount = static_cast<int>(strips_.size() - first);
}

void Renderer::collectSprites(Engine& engine, const Camera* camera) {
    order_.clear();
    bool edgesToChoose = false;
    if (camera)
        for (const SpriteRenderer* s : Roster<SpriteRenderer>::members())
            if (&s->engine() == &engine && s->visible()) {
                order_.push_back(s);
                edgesToChoose = edgesToChoose || !s->edges.chosen;
            }
    if (edgesToChoose) chooseTileEdges(engine);  // a scene's ground, once
    collectBackdrops(engine);
    std::stable_sort(order_.begin(), order_.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) { return a->sortingOrder < b->sortingOrder; });
}

void Renderer::prepareTextures(Engine& engine) {
    wanted_.clear();
    for (const Backdrop* b : backdrops_) wanted_.push_back(b->sprite);
    for (const SpriteRenderer* s : order_) {
        wanted_.push_back(s->sprite);
        if (const auto* pieces = s->edges.pieces)
            for (unsigned open = 0; open < art::tileEdgeCombinations; ++open)
                if (s->edges.used & (1u << open)) wanted_.push_back((*pieces)[open]);
    }
    for (const Widget* w : engine.ui().widgets())
        if (w->kind() == WidgetKind::image && w->shown())
            if (const auto& sprite = static_cast<const Image*>(w)->sprite; !sprite.empty()) wanted_.push_back(sprite);
    textures_.prepare(wanted_);
}

void Renderer::drawWorld(Camera* camera) {
    spritesDrawn_ = 0;
    // A backdrop that hides the whole screen makes clearing it wasted work.
    if (!(camera && backdropsCoverScreen(*camera)) && (order_.empty() || !coversScreen(*order_.front(), *camera))) {
        DrawCall clear;
        clear.tint = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
        frames_.add(clear);
    }
    if (camera) drawBackdrops(*camera);
    for (const SpriteRenderer* s : order_) drawSprite(*s, *camera);
}

bool Renderer::offScreen(Vec2 centre, float reach) const {
    // Half the longer side would do for an upright sprite; the whole side holds at any angle.
    return centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > width_ || centre.y - reach > height_;
}

bool Renderer::coversScreen(const SpriteRenderer& s, const Camera& camera) {
    const SpriteTexture* t = textures_.get(s.sprite);
    if (!t || !t->opaque || s.tiled || s.color.a < 1) return false;
    Affine m = s.transform().localToWorld();
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f) return false;  // turned
    Vec2 area = s.size.x > 0 && s.size.y > 0 ? s.size : t->worldSize;
    Vec2 centre = camera.worldToScreen(m.apply({0, 0}), width_, height_);
    float perUnit = camera.pixelsPerUnit(height_);
    Vec2 half{std::fabs(m.a) * area.x * perUnit / 2, std::fabs(m.d) * area.y * perUnit / 2};
    return centre.x - half.x <= 0 && centre.y - half.y <= 0 && centre.x + half.x >= width_ && centre.y + half.y >= height_;
}

void Renderer::drawSprite(const SpriteRenderer& s, const Camera& camera) {
    const SpriteTexture* t = textures_.get(s.sprite);
    if (!t) return;
    Affine m = s.transform().localToWorld();
    Placement p = decompose(m);
    Vec2 area = s.size.x > 0 && s.size.y > 0 ? s.size : t->worldSize;
    float perUnit = camera.pixelsPerUnit(height_);
    Vec2 pixels{std::fabs(p.scaleX) * area.x * perUnit, p.scaleY * area.y * perUnit};
    Vec2 centre = camera.worldToScreen(m.apply({0, 0}), width_, height_);
    if (offScreen(centre, std::max(pixels.x, pixels.y))) return;
    bool flipX = s.flipX != (p.scaleX < 0);
    if (!s.tiled || s.size.x <= 0 || s.size.y <= 0) {
        drawTexture(t->texture, nullptr, centre, pixels, p.degrees, flipX, s.flipY, s.color,
                    s.flipY ? nullptr : &t->coverage);
    } else {
        // Whole tiles at the sprite's own size from the top-left corner, so a ground strip keeps
        // its grass; the last row and column show only the part that fits. Ground shows in each
        // tile the piece for its open sides (tile_edges.h); a part tile on an open right or bottom
        // side shows the far part of its piece, so the rim stays at the edge.
        Vec2 tile = t->worldSize;
        const SpriteRenderer::TileEdges& edges = s.edges;
        const SpriteTexture* pieces[art::tileEdgeCombinations] = {};
        int row = 0;
        for (float y = 0; y < area.y - 1e-4f; y += tile.y, ++row) {
            int column = 0;
            for (float x = 0; x < area.x - 1e-4f; x += tile.x, ++column) {
                Vec2 part{std::min(tile.x, area.x - x), std::min(tile.y, area.y - y)};
                Vec2 local{-area.x / 2 + x + part.x / 2, area.y / 2 - y - part.y / 2};
                Vec2 at = camera.worldToScreen(m.apply(local), width_, height_);
                Vec2 size{std::fabs(p.scaleX) * part.x * perUnit, p.scaleY * part.y * perUnit};
                if (offScreen(at, std::max(size.x, size.y))) continue;
                const SpriteTexture* piece = t;
                unsigned open = 0;
                if (edges.pieces && row < edges.rows && column < edges.columns) {
                    open = edges.open[static_cast<std::size_t>(row) * edges.columns + column];
                    const SpriteTexture*& known = pieces[open];
                    if (!known) known = textures_.get((*edges.pieces)[open]);
                    if (known && known->width == t->width && known->height == t->height) piece = known;
                }
                SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(piece->width * part.x / tile.x))),
                             std::max(1, static_cast<int>(std::lround(piece->height * part.y / tile.y)))};
                if (open & art::tileEdgeRight) src.x = piece->width - src.w;
                if (open & art::tileEdgeBottom) src.y = piece->height - src.h;
                bool whole = src.w == piece->width && src.h == piece->height;
                // A whole tile is drawn by its coverage: a grass-topped one copies its solid rows
                // and hides what lies under them.
                drawTexture(piece->texture, whole ? nullptr : &src, at, size, p.degrees, flipX, s.flipY, s.color,
                            whole && !s.flipY ? &piece->coverage : nullptr);
            }
        }
    }
    ++spritesDrawn_;
}

namespace {
// A drawing through SDL in a tint: the texture's colour and alpha mods set for it. Opaque pictures
// are drawn without blending for speed; a see-through tint needs blending all the same, for the
// one drawing.
class SdlTint {
public:
    SdlTint(SDL_Texture* texture, Color tint) : texture_(texture) {
        SDL_SetTextureColorMod(texture, byte(tint.r), byte(tint.g), byte(tint.b));
        SDL_SetTextureAlphaMod(texture, byte(tint.a));
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        SDL_GetTextureBlendMode(texture, &mode);
        if (tint.a < 1 && mode == SDL_BLENDMODE_NONE) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            restore_ = true;
        }
    }
    ~SdlTint() {
        if (restore_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    SdlTint(const SdlTint&) = delete;
    SdlTint& operator=(const SdlTint&) = delete;

private:
    SDL_Texture* texture_;
    bool restore_ = false;
};
}  // namespace

void Renderer::drawTexture(SDL_Texture* texture, const SDL_Rect* source, Vec2 centre, Vec2 size, float degrees,
                           bool flipX, bool flipY, Color tint, const std::vector<CoverageBand>* coverage) {
    if (!texture || size.x <= 0 || size.y <= 0 || tint.a <= 0) return;
    DrawCall call;
    call.kind = DrawCall::Kind::texture;
    call.texture = texture;
    call.serial = textureSerial(texture);
    call.hasSource = source != nullptr;
    if (source) call.source = *source;
    call.centre = centre;
    call.size = size;
    call.degrees = degrees;
    call.flipX = flipX;
    call.flipY = flipY;
    call.tint = tint;
    call.coverage = coverage;
    frames_.add(call);
}

SDL_Rect Renderer::areaOf(const DrawCall& call) const {
    SDL_Rect screen{0, 0, width_, height_}, area{}, shown{};
    auto pixel = [](float f, bool up) {  // whole pixels, out of harm's way for any float
        if (!(f > -1e6f)) return -1000000;
        if (!(f < 1e6f)) return 1000000;
        return static_cast<int>(up ? std::ceil(f) : std::floor(f));
    };
    switch (call.kind) {
        case DrawCall::Kind::clear: return screen;
        case DrawCall::Kind::fill: {
            SDL_Rect r = fillPixels(call);
            area = {r.x - 1, r.y - 1, r.w + 2, r.h + 2};
            break;
        }
        case DrawCall::Kind::texture: {
            // Turned, its bounding box; scaled or turned by SDL, a picture may reach a pixel past that.
            float turn = call.degrees * 3.14159265f / 180;
            float c = call.degrees == 0 ? 1 : std::fabs(std::cos(turn)), s = call.degrees == 0 ? 0 : std::fabs(std::sin(turn));
            float halfW = (c * call.size.x + s * call.size.y) / 2, halfH = (s * call.size.x + c * call.size.y) / 2;
            float x = call.centre.x, y = static_cast<float>(height_) - call.centre.y;
            int left = pixel(x - halfW, false) - 2, top = pixel(y - halfH, false) - 2;
            area = {left, top, pixel(x + halfW, true) + 2 - left, pixel(y + halfH, true) + 2 - top};
            break;
        }
    }
    return SDL_IntersectRect(&area, &screen, &shown) ? shown : SDL_Rect{0, 0, 0, 0};
}

SDL_Rect Renderer::wholePixels(const DrawCall& call) const {
    // Edges are rounded, not sizes, so sprites that meet (tiles) meet without a seam.
    float x = call.centre.x - call.size.x / 2, y = static_cast<float>(height_) - call.centre.y - call.size.y / 2;
    int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
    return {left, top, static_cast<int>(std::lround(x + call.size.x)) - left,
            static_cast<int>(std::lround(y + call.size.y)) - top};
}

void Renderer::drawNow(const DrawCall& call, const Hidden& hidden) {
    SDL_Texture* texture = call.texture;
    const SDL_Rect* source = call.hasSource ? &call.source : nullptr;
    Vec2 centre = call.centre, size = call.size;
    float degrees = call.degrees;
    bool flipX = call.flipX, flipY = call.flipY;
    Color tint = call.tint;
    const std::vector<CoverageBand>* coverage = call.coverage;
    SDL_FRect dst{centre.x - size.x / 2, static_cast<float>(height_) - centre.y - size.y / 2, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Through SDL, at the texture's own size and scaled as it is drawn; drawn only where the
    // frame changed, it lies wholly inside the change (measureDamage).
    auto drawScaled = [&] {
        SdlTint tinted(texture, tint);
        SDL_RenderCopyExF(renderer_, texture, source, &dst, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
        direct_.flushSdl();
    };
    // Drawn into the surface, a mirrored picture is copied as an upright one; SDL turns it.
    if (std::fabs(degrees) >= 1e-3f || (flip != 0 && !direct_.active())) return drawScaled();
    // Upright: on whole pixels, from a copy at the shown size when one exists.
    SDL_Rect whole = wholePixels(call);
    if (whole.w <= 0 || whole.h <= 0) return;
    SDL_Point origin{};
    SDL_Texture* picture = unscaledSource(call, whole, origin, true);
    if (!picture) return drawScaled();
    // A mirrored drawing, or one of part of a picture, is drawn whole: coverage and hidden rows
    // are measured for the upright whole picture.
    if (flip != 0 || source) return drawUnscaled(picture, origin, whole, tint, nullptr, Hidden{1 << 30}, flipX, flipY);
    drawUnscaled(picture, origin, whole, tint, coverage, hidden);
}

SDL_Texture* Renderer::unscaledSource(const DrawCall& call, const SDL_Rect& whole, SDL_Point& origin, bool ask) {
    int nativeW = 0, nativeH = 0;
    SDL_QueryTexture(call.texture, nullptr, nullptr, &nativeW, &nativeH);
    origin = {0, 0};
    auto copy = [&](int w, int h) { return ask ? copies_.get(call.texture, w, h) : copies_.find(call.texture, w, h); };
    if (!call.hasSource) return whole.w == nativeW && whole.h == nativeH ? call.texture : copy(whole.w, whole.h);
    const SDL_Rect& s = call.source;
    if (s.w <= 0 || s.h <= 0 || nativeW <= 0 || nativeH <= 0) return nullptr;
    if (s.w == whole.w && s.h == whole.h) {
        origin = {s.x, s.y};
        return call.texture;
    }
    // Part of a small picture (a tile cut short at a ground's edge), or most of a large one (a
    // background cropped to the window's shape): the part of a copy of the whole picture at the
    // scale it is shown at. A small part of a large one (a backdrop cropped to a portrait window)
    // is drawn scaled: a copy of all of it would hold mostly what is never shown.
    // Across a side the part spans in full, the copy is as wide as the drawing on whole pixels.
    int fullW = s.w == nativeW ? whole.w : static_cast<int>(std::lround(call.size.x * nativeW / s.w));
    int fullH = s.h == nativeH ? whole.h : static_cast<int>(std::lround(call.size.y * nativeH / s.h));
    constexpr long largestPart = 256 * 256;
    long copied = static_cast<long>(fullW) * fullH, shown = static_cast<long>(whole.w) * whole.h;
    if (fullW < whole.w || fullH < whole.h || (copied > largestPart && copied > 2 * shown)) return nullptr;
    // Shrunk to less than half, a copy's samples fall between the picture's thin edges (a tile's
    // rim) that SDL, scaling the part itself, keeps at the part's sides.
    if (fullW * 2 < nativeW || fullH * 2 < nativeH) return nullptr;
    origin = {std::clamp(static_cast<int>(std::lround(static_cast<float>(s.x) * fullW / nativeW)), 0, fullW - whole.w),
              std::clamp(static_cast<int>(std::lround(static_cast<float>(s.y) * fullH / nativeH)), 0, fullH - whole.h)};
    return copy(fullW, fullH);
}

void Renderer::copyRows(SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to, Color tint, bool blend,
                        bool flipX, bool flipY) {
    if (direct_.draw(texture, from, to.x, to.y, blend, {byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)}, flipX,
                     flipY))
        return;
    SdlTint tinted(texture, tint);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);
    bool switched = !blend && mode != SDL_BLENDMODE_NONE;
    if (switched) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    direct_.throughSdl(to, [&] {
        if (flip) SDL_RenderCopyEx(renderer_, texture, &from, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        else SDL_RenderCopy(renderer_, texture, &from, &to);
    });
    if (switched) SDL_SetTextureBlendMode(texture, mode);
}

void Renderer::drawUnscaled(SDL_Texture* texture, SDL_Point origin, const SDL_Rect& at, Color tint,
                            const std::vector<CoverageBand>* coverage, const Hidden& hidden, bool flipX, bool flipY) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetTextureBlendMode(texture, &mode);  // a scaled copy has a blend mode of its own
    // An opaque picture is a plain copy; a see-through tint needs blending all the same.
    bool blend = mode != SDL_BLENDMODE_NONE || tint.a < 1;
    // Rows [first, first + count) of the picture, less those from `hidden` down on the screen.
    auto rows = [&](int x0, int x1, int first, int count, int hiddenFrom, bool blended) {
        count = std::min(count, hiddenFrom - (at.y + first));
        if (count <= 0 || x1 <= x0) return;
        copyRows(texture, {origin.x + x0, origin.y + first, x1 - x0, count}, {at.x + x0, at.y + first, x1 - x0, count},
                 tint, blended, flipX, flipY);
    };
    if (mode == SDL_BLENDMODE_NONE || tint.a < 1 || !coverage || coverage->empty()) {
        if (hidden.strips < 0) return rows(0, at.w, 0, at.h, hidden.from, blend);
        // Band by band of rows down to the next strip's cut, each row's visible strips joined into
        // runs: the surface is written in long runs, row after row.
        auto first = strips_.begin() + hidden.strips, last = first + hidden.stripCount;
        int top = at.y;
        while (true) {
            int bottom = at.y + at.h;  // the band ends at the next cut below its top
            for (auto s = first; s != last; ++s)
                if (s->hiddenFrom > top) bottom = std::min(bottom, s->hiddenFrom);
            if (bottom <= top) break;
            for (auto s = first; s != last;) {
                if (s->hiddenFrom <= top) {
                    ++s;
                    continue;
                }
                int left = s->left;
                while (s != last && s->hiddenFrom > top) ++s;  // strips follow one another
                rows(left - at.x, (s - 1)->right - at.x, top - at.y, bottom - top, bottom, blend);
            }
            top = bottom;
        }
        return;
    }
    // Band by band: clear rows skipped, the edge blended, solid rows copied plainly.
    const int nothingHidden = at.y + at.h;
    for (std::size_t b = 0; b < coverage->size(); ++b) {
        BandRows band = bandRows((*coverage)[b], at);
        int from = hidden.bands >= 0 ? bandHidden_[static_cast<std::size_t>(hidden.bands) + b] : nothingHidden;
        int edge = at.h - band.clear - band.solid;
        if (band.x1 <= band.x0 || at.x + band.x1 <= 0 || at.x + band.x0 >= width_) continue;  // empty, or off the screen
        if (edge > 0) rows(band.x0, band.x1, band.clear, edge, from, true);
        if (band.solid > 0) rows(band.x0, band.x1, at.h - band.solid, band.solid, from, false);
    }
}

void Renderer::fillRect(Vec2 min, Vec2 max, Color c) {
    if (c.a <= 0 || max.x <= min.x || max.y <= min.y) return;
    DrawCall call;
    call.kind = DrawCall::Kind::fill;
    call.centre = min;
    call.size = max;
    call.tint = c;
    frames_.add(call);
}

SDL_FRect Renderer::fillArea(const DrawCall& call) const {
    Vec2 min = call.centre, max = call.size;
    return {min.x, static_cast<float>(height_) - max.y, max.x - min.x, max.y - min.y};
}

SDL_Rect Renderer::fillPixels(const DrawCall& call) const {
    // The pixels SDL's software renderer fills: corners cut towards zero, at least one each way.
    SDL_FRect r = fillArea(call);
    return {static_cast<int>(r.x), static_cast<int>(r.y), std::max(static_cast<int>(r.w), 1),
            std::max(static_cast<int>(r.h), 1)};
}

void Renderer::fillNow(const DrawCall& call, const Hidden& hidden) {
    Color c = call.tint;
    if (direct_.active()) {
        SDL_Rect area = fillPixels(call);
        area.h = std::min(area.h, hidden.from - area.y);
        if (area.h > 0) direct_.fill(area, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)}, c.a < 1);
        return;
    }
    // An opaque fill needs no blending.
    SDL_SetRenderDrawBlendMode(renderer_, c.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    SDL_FRect area = fillArea(call);
    SDL_RenderFillRectF(renderer_, &area);
}

}  // namespace zh
