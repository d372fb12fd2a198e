// The advert on screen, over everything: the house advert's backdrop, pictures, title and tagline,
// a bar and a countdown for the time left, and the close control in the top-right corner (the
// seconds until it appears, while an interstitial cannot be closed yet).
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/services/ad_service.h"
#include "platform/services/advert_overlay.h"

namespace zh {

namespace {

// Partly transparent, so the art behind the title band still shows through.
const Color shade{0.06f, 0.05f, 0.12f, 0.55f};
const Color titleColour{1.0f, 0.83f, 0.3f, 1};
const Color paperColour{1.0f, 0.96f, 0.88f, 1};
const Color inkColour{0.12f, 0.10f, 0.14f, 1};
const Color barBack{1, 1, 1, 0.25f};
const Color barFill{0.38f, 0.8f, 0.43f, 1};
const Color testColour{0.95f, 0.35f, 0.3f, 1};

// Labels of the overlay, each a part of one key, so the text renderer keeps them between frames.
enum Part { title = 1, tagline, countdown, kind, closeCount, test };

}  // namespace

// Paints one frame of the advert and keeps only references, so the renderer and overlay must
// outlive it. Positions are fractions of the screen size with y growing upwards, which keeps the
// layout in proportion at any resolution.
class AdvertPainter {
public:
    AdvertPainter(Renderer& r, const AdvertOverlay& advert, float width, float height)
        : r_(r), advert_(advert), w_(width), h_(height) {}

    // The calls are in paint order. The house art covers the whole screen, so anything drawn
    // before it would disappear; with no house advert, just the bar, the labels and the close
    // control are painted.
    void draw() {
        const AdvertShowing& s = advert_.showing();
        if (s.house) house(*s.house);
        progress();
        closeControl();
        label(kind, s.rewarded ? "Rewarded video" : "Advert", 0.035f, false, {w_ * 0.03f, h_ * 0.9f}, {0, 0.5f},
              paperColour);
        if (s.testMode) label(test, "TEST ADVERT", 0.035f, true, {w_ * 0.03f, h_ * 0.84f}, {0, 0.5f}, testColour);
    }

private:
    void house(const HouseAdvert& house) {
        // If the backdrop is unnamed or not found, a flat colour fills the screen instead, so the
        // scene below stays covered.
        if (const SpriteTexture* t = sprite(house.backdrop))
            r_.drawTexture(t->texture, nullptr, {w_ / 2, h_ / 2}, {w_, h_}, 0, false, false, {1, 1, 1, 1});
        else
            r_.fillRect({0, 0}, {w_, h_}, {0.24f, 0.2f, 0.5f, 1});
        for (const AdvertPicture& p : house.pictures) {
            const SpriteTexture* t = sprite(p.sprite);
            // A missing picture is skipped without affecting the rest, and the height check
            // protects the division below.
            if (!t || t->height <= 0) continue;
            float height = p.height * h_;
            // The height comes from the screen and the width from the texture's proportions, so
            // pictures are not stretched. With p.height 0.5 on a screen 720 high, a 200 by 100
            // texture is drawn 720 wide and 360 high.
            Vec2 size{height * t->width / t->height, height};
            r_.drawTexture(t->texture, nullptr, {p.at.x * w_, p.at.y * h_}, size, 0, p.flipX, false, {1, 1, 1, 1});
        }
        // Painted after the pictures to dim them, and before the title and tagline, whose centres
        // at 0.87 and 0.76 lie inside the band.
        r_.fillRect({0, h_ * 0.72f}, {w_, h_ * 0.97f}, shade);
        label(title, house.title, 0.13f, true, {w_ / 2, h_ * 0.87f}, {0.5f, 0.5f}, titleColour);
        label(tagline, house.tagline, 0.05f, false, {w_ / 2, h_ * 0.76f}, {0.5f, 0.5f}, paperColour);
    }

    void progress() {
        const AdvertShowing& s = advert_.showing();
        // The lower limit on the length avoids dividing by zero, and the clamp keeps the fill
        // inside its track once the time has run over. After 5 of 20 seconds the share is 0.25; on
        // a screen 1000 wide the fill then runs from 100 to 300.
        float share = std::clamp(advert_.elapsedSeconds() / std::max(s.lengthSeconds, 0.01f), 0.0f, 1.0f);
        Vec2 min{w_ * 0.1f, h_ * 0.05f}, max{w_ * 0.9f, h_ * 0.075f};
        r_.fillRect(min, max, barBack);
        r_.fillRect(min, {min.x + (max.x - min.x) * share, max.y}, barFill);
        std::string text = s.rewarded ? fmt::format("Reward in {} s", advert_.secondsLeft())
                                      : fmt::format("{} s", advert_.secondsLeft());
        label(countdown, text, 0.045f, true, {w_ / 2, h_ * 0.12f}, {0.5f, 0.5f}, paperColour);
    }

    void closeControl() {
        Rect at = AdvertOverlay::closeRect(static_cast<int>(w_), static_cast<int>(h_));
        Vec2 centre = at.center();
        Vec2 size{at.width(), at.height()};
        // The button is greyed and slightly transparent until closing is allowed. If its sprite is
        // missing, the icon or the count is still drawn.
        if (const SpriteTexture* t = sprite("ui_button_round"))
            r_.drawTexture(t->texture, nullptr, centre, size, 0, false, false,
                           advert_.canClose() ? Color{1, 1, 1, 1} : Color{0.7f, 0.7f, 0.7f, 0.8f});
        // The icon and the remaining seconds share the same centre, so the return keeps them from
        // being drawn over each other.
        if (advert_.canClose()) {
            if (const SpriteTexture* icon = sprite("icon_close"))
                r_.drawTexture(icon->texture, nullptr, centre, size * 0.6f, 0, false, false, {1, 1, 1, 1});
            return;
        }
        label(closeCount, std::to_string(advert_.secondsUntilClosable()), 0.05f, true, centre, {0.5f, 0.5f}, inkColour);
    }

    // Null means there is nothing to draw, and each caller checks for it.
    const SpriteTexture* sprite(const std::string& name) { return name.empty() ? nullptr : r_.textures().get(name); }

    // `size` is the text's height as a fraction of the screen's; `align` places the label's own
    // rectangle at `at` (0.5, 0.5: centred).
    void label(Part part, const std::string& words, float size, bool bold, Vec2 at, Vec2 align, Color colour) {
        // At least one pixel, even in a tiny window. A size of 0.035 on a height of 720 gives
        // 25.2, rounded to 25.
        int pixels = std::max(1, static_cast<int>(std::lround(size * h_)));
        const LabelTexture* l = r_.text().label(&advert_, part, ObjectId{}, words, pixels, bold, 0, colour);
        if (!l || !l->texture) return;
        // The corner is rounded, not the centre, so texels fall on whole pixels. A label 101 wide
        // centred on 640 would start at 589.5; it starts at 590 and its centre becomes 640.5.
        float left = std::round(at.x - l->width * align.x);
        float bottom = std::round(at.y - l->height * align.y);
        // The tint is white because the text renderer was already given the colour; only the alpha
        // is applied here.
        r_.drawTexture(l->texture, nullptr, {left + l->width / 2.0f, bottom + l->height / 2.0f},
                       {float(l->width), float(l->height)}, 0, false, false, {1, 1, 1, colour.a});
    }

    Renderer& r_;
    const AdvertOverlay& advert_;
    float w_, h_;
};

void Renderer::drawAdvert(Engine& engine) {
    AdService* service = engine.adverts();
    // Both the service and its overlay may be null, and then nothing is drawn.
    const AdvertOverlay* advert = service ? service->overlay() : nullptr;
    if (advert) AdvertPainter(*this, *advert, static_cast<float>(width_), static_cast<float>(height_)).draw();
}

}  // namespace zh
