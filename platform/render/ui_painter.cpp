// The user interface over the world: images and texts in the UiSystem's drawing order, with the
// colour states of their controls, and an open dropdown's list over everything.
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

const Color dimmed{0.78f, 0.78f, 0.78f, 0.5f};  // a control that takes no touches
const Color listBackground{0.97f, 0.97f, 0.95f, 0.98f};
const Color listSelected{0.72f, 0.85f, 1.0f, 1};
const Color listText{0.12f, 0.10f, 0.14f, 1};

Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The look the object's control asks for: a button's state colour, or dimmed when disabled.
Color controlTint(const GameObject& object) {
    if (const auto* button = object.get<Button>()) return button->tint();
    if (const auto* control = object.get<Control>(); control && !control->interactable) return dimmed;
    return {};
}

// Screen pixels per reference pixel where the widget stands (its canvas's scale).
float widgetScale(const Widget& w) {
    Affine m = w.transform().localToWorld();
    float s = std::sqrt(m.c * m.c + m.d * m.d);
    return s > 0 ? s : 1;
}

}  // namespace

class UiPainter {
public:
    explicit UiPainter(Renderer& r) : r_(r) {}

    void image(const Image& image) {
        Rect rect = image.screenRect();
        if (rect.empty()) return;
        Color tint = times(image.color, controlTint(image.gameObject()));
        const SpriteTexture* t = image.sprite.empty() ? nullptr : r_.textures().get(image.sprite);
        if (!t) {
            r_.fillRect(rect.min, rect.max, tint);
            return;
        }
        Vec2 size{rect.width(), rect.height()};
        if (image.preserveAspect && t->width > 0 && t->height > 0) {
            float fit = std::min(size.x / t->width, size.y / t->height);
            size = {t->width * fit, t->height * fit};
        }
        r_.drawTexture(t->texture, nullptr, rect.center(), size, 0, false, false, tint);
    }

    void text(const Text& text) {
        Rect rect = text.screenRect();
        float scale = widgetScale(text);
        int pixels = std::max(1, static_cast<int>(std::lround(text.fontSize * scale)));
        label(&text, 0, text.gameObject().id(), text.text(), pixels, text.bold, rect, text.alignment,
              times(text.color(), controlTint(text.gameObject())));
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
            label(&dropdown, i + 1, dropdown.gameObject().id(), dropdown.options[static_cast<std::size_t>(i)].text, pixels,
                  false, inset, {0, 0.5f}, listText);
        }
    }

private:
    void label(const void* key, int part, ObjectId owner, const std::string& words, int pixels, bool bold, Rect rect,
               Vec2 align, Color colour) {
        int wrap = rect.width() > 0 ? static_cast<int>(rect.width()) : 0;
        const LabelTexture* l = r_.text().label(key, part, owner, words, pixels, bold, wrap);
        if (!l || !l->texture) return;
        // Whole-pixel corners keep the glyphs crisp.
        float left = std::round(rect.min.x + (rect.width() - l->width) * align.x);
        float bottom = std::round(rect.min.y + (rect.height() - l->height) * align.y);
        r_.drawTexture(l->texture, nullptr, {left + l->width / 2.0f, bottom + l->height / 2.0f},
                       {float(l->width), float(l->height)}, 0, false, false, colour);
    }
    Renderer& r_;
};

void Renderer::drawUi(Engine& engine) {
    UiSystem& ui = engine.ui();
    UiPainter painter(*this);
    for (const Widget* w : ui.widgets()) {
        if (w->drawIndex() < 0 || !w->shown()) continue;
        if (const auto* image = dynamic_cast<const Image*>(w)) painter.image(*image);
        else if (const auto* text = dynamic_cast<const Text*>(w)) painter.text(*text);
    }
    if (const Dropdown* open = ui.expandedDropdown(); open && open->shown()) painter.openList(*open);
}

}  // namespace zh
