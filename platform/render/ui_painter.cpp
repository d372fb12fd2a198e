// The user interface over the world: images and texts in the UiSystem's drawing order, with the
// colour states of their controls, and an open dropdown's list over everything. A widget that
// shows or hides fades in or out (widget_fade.h); hit-testing never sees the fade.
#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace zh {

namespace {

const Color listBackground{0.97f, 0.97f, 0.95f, 0.98f};
const Color listSelected{0.72f, 0.85f, 1.0f, 1};
const Color listText{0.12f, 0.10f, 0.14f, 1};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color faded(Color c, float opacity) { return {c.r, c.g, c.b, c.a * opacity}; }

// The look the object's control asks for: a button's state colour, or dimmed when disabled.
Color controlTint(const Widget& widget) {
    const Control* control = widget.objectControl();
    return control ? control->stateTint() : Color{};
}

// A button under the mouse grows a little and one held down sinks in, with all it carries, so
// the player sees what a click would hit and that it was taken.
struct Pop {
    float scale = 1;
    Vec2 centre;
    Rect apply(Rect r) const {
        if (scale == 1) return r;
        return {centre + (r.min - centre) * scale, centre + (r.max - centre) * scale};
    }
};
constexpr float hoverGrowth = 1.04f, pressDepth = 0.95f;

Pop popOf(const Widget& widget, const Control* hovered) {
    const Control* button = widget.poppingControl();
    if (!button || !button->interactable) return {};
    if (button->pressed()) return {pressDepth, button->screenRect().center()};
    if (button == hovered) return {hoverGrowth, button->screenRect().center()};
    return {};
}

// Screen pixels per reference pixel where the widget stands (its canvas's scale).
float widgetScale(const Widget& w) {
    Affine m = w.transform().localToWorld();
    float s = std::sqrt(m.c * m.c + m.d * m.d);
    return s > 0 ? s : 1;
}

// What the painter asks of the text renderer for a text widget's label: laid out at its own size,
// wrapped to its rectangle.
LabelRequest labelRequest(const Text& text) {
    Rect rect = text.screenRect();
    int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * widgetScale(text))));
    int wrap = rect.width() > 0 ? static_cast<int>(rect.width()) : 0;
    return {&text, 0, text.gameObject().id(), text.text(), pixels, text.bold, wrap};
}

}  // namespace

class UiPainter {
public:
    UiPainter(Renderer& r, const Control* hovered) : r_(r), hovered_(hovered) {}

    void image(const Image& image, float opacity) {
        Rect rect = popOf(image, hovered_).apply(image.screenRect());
        if (rect.empty()) return;
        Color tint = faded(times(image.color, controlTint(image)), opacity);
        const SpriteTexture* t = image.sprite.empty() ? nullptr : r_.textures().get(image.sprite);
        if (!t) {
            r_.fillRect(rect.min, rect.max, tint);
            return;
        }
        if (t->slice > 0 && !image.preserveAspect) {
            nineSlice(*t, rect, widgetScale(image), tint);
            return;
        }
        Vec2 size{rect.width(), rect.height()};
        if (image.coverAspect && t->width > 0 && t->height > 0 && size.y > 0) {
            // The middle of the picture in the rectangle's shape: a portrait window crops a
            // landscape backdrop's sides instead of squeezing its stars into ovals.
            float aspect = size.x / size.y;
            SDL_Rect source{0, 0, t->width, t->height};
            if (aspect > float(t->width) / t->height) source.h = std::max(1, static_cast<int>(t->width / aspect));
            else source.w = std::max(1, static_cast<int>(t->height * aspect));
            source.x = (t->width - source.w) / 2;
            source.y = (t->height - source.h) / 2;
            r_.drawTexture(t->texture, &source, rect.center(), size, 0, false, false, tint);
            return;
        }
        if (image.preserveAspect && t->width > 0 && t->height > 0) {
            float fit = std::min(size.x / t->width, size.y / t->height);
            size = {t->width * fit, t->height * fit};
        }
        r_.drawTexture(t->texture, nullptr, rect.center(), size, 0, false, false, tint);
    }

    void text(const Text& text, float opacity) {
        label(labelRequest(text), text.screenRect(), text.alignment, faded(times(text.color(), controlTint(text)), opacity),
              popOf(text, hovered_));
    }

    void openList(const Dropdown& dropdown) {
        int pixels = std::max(1, static_cast<int>(std::lround(32 * widgetScale(dropdown))));
        int first = dropdown.firstVisibleOption();
        for (int i = first; i < first + dropdown.visibleOptionCount(); ++i) {
            if (i < 0 || i >= static_cast<int>(dropdown.options.size())) continue;
            Rect row = dropdown.optionRect(i);
            if (row.empty()) continue;
            r_.fillRect(row.min, row.max, i == dropdown.value() ? listSelected : listBackground);
            Rect inset{{row.min.x + 12 * widgetScale(dropdown), row.min.y}, row.max};
            label({&dropdown, i + 1, dropdown.gameObject().id(), dropdown.options[static_cast<std::size_t>(i)].text,
                   pixels, false, inset.width() > 0 ? static_cast<int>(inset.width()) : 0},
                  inset, {0, 0.5f}, listText);
        }
    }

    // A bright ring just outside the focused button, with its pop, so the keyboard's place shows.
    void focusRing(const Button& button, float opacity) {
        const SpriteTexture* t = r_.textures().get("ui_focus");
        if (!t) return;
        float margin = 10 * widgetScale(button);
        Rect r = popOf(button, hovered_).apply(button.screenRect());
        nineSlice(*t, {{r.min.x - margin, r.min.y - margin}, {r.max.x + margin, r.max.y + margin}}, widgetScale(button),
                  {1, 1, 1, opacity});
    }

private:
    // Corners at their own size, edges stretched along their length, the middle both ways, so a
    // panel's border and rounding stay crisp however large the panel is.
    void nineSlice(const SpriteTexture& t, Rect rect, float scale, Color tint) {
        int texels = static_cast<int>(std::lround(t.slice * t.texelsPerDesign));
        texels = std::min({texels, t.width / 2, t.height / 2});
        float edge = std::min({t.slice * scale, rect.width() / 2, rect.height() / 2});
        if (texels <= 0 || edge <= 0) return;
        // Columns and rows: texture texels left to right and top to bottom, screen pixels (y up).
        const int sx[4] = {0, texels, t.width - texels, t.width};
        const int sy[4] = {0, texels, t.height - texels, t.height};
        const float dx[4] = {rect.min.x, rect.min.x + edge, rect.max.x - edge, rect.max.x};
        const float dy[4] = {rect.max.y, rect.max.y - edge, rect.min.y + edge, rect.min.y};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                SDL_Rect source{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
                Vec2 size{dx[col + 1] - dx[col], dy[row] - dy[row + 1]};
                if (source.w <= 0 || source.h <= 0 || size.x <= 0 || size.y <= 0) continue;
                Vec2 centre{(dx[col] + dx[col + 1]) / 2, (dy[row] + dy[row + 1]) / 2};
                r_.drawTexture(t.texture, &source, centre, size, 0, false, false, tint);
            }
    }

    // The label is laid out at its own size and then scaled with its button's pop, so a hover
    // never renders the text again.
    void label(const LabelRequest& request, Rect rect, Vec2 align, Color colour, Pop pop = {}) {
        const LabelTexture* l = r_.text().label(request.widget, request.part, request.owner, request.text,
                                                request.pixelSize, request.bold, request.wrapWidth, colour);
        if (!l || !l->texture) return;
        // Whole-pixel corners keep the glyphs crisp.
        float left = std::round(rect.min.x + (rect.width() - l->width) * align.x);
        float bottom = std::round(rect.min.y + (rect.height() - l->height) * align.y);
        Rect at = pop.apply({{left, bottom}, {left + l->width, bottom + l->height}});
        r_.drawTexture(l->texture, nullptr, at.center(), {at.width(), at.height()}, 0, false, false, {1, 1, 1, colour.a});
    }
    Renderer& r_;
    const Control* hovered_;
};

void Renderer::shownLabels(const UiSystem& ui, std::vector<LabelRequest>& labels) {
    labels.clear();
    for (const Widget* w : ui.widgets())
        if (w->drawIndex() >= 0 && w->kind() == WidgetKind::text && w->shown())
            labels.push_back(labelRequest(static_cast<const Text&>(*w)));
}

void Renderer::drawUi(Engine& engine) {
    UiSystem& ui = engine.ui();
    std::optional<Vec2> pointer = engine.input().pointer();
    UiPainter painter(*this, pointer ? ui.controlAt(*pointer) : nullptr);
    float now = engine.time().realTime(), frame = engine.time().unscaledDeltaTime();
    // The labels of the texts shown, composed ahead where that can go side by side.
    shownLabels(ui, labelsWanted_);
    text_.prepare(labelsWanted_);
    for (Widget* w : ui.widgets()) {
        if (w->drawIndex() < 0) continue;
        // A hidden widget is drawn while it fades out; it has stopped taking touches already.
        float opacity = w->fade().level(w->shown(), now, frame);
        if (opacity <= 0) continue;
        if (w->kind() == WidgetKind::image) painter.image(static_cast<const Image&>(*w), opacity);
        else if (w->kind() == WidgetKind::text) painter.text(static_cast<const Text&>(*w), opacity);
    }
    if (const Dropdown* open = ui.expandedDropdown(); open && open->shown()) painter.openList(*open);
    if (const Button* focused = ui.focus().shown()) painter.focusRing(*focused, focused->fade().opacity(now));
}

}  // namespace zh
