#pragma once
// A text label. Text and colour change through setters, so the renderer can keep the rendered
// picture until revision() moves; writing the same text every frame costs a comparison.
#include <string>
#include <string_view>

#include "platform/ui/widget.h"

namespace zh {

class Text : public Widget {
public:
    static constexpr const char* componentTypeName = "Text";
    Text() : Widget(WidgetKind::text) {}

    const std::string& text() const { return text_; }
    void setText(std::string_view text);  // a change bumps revision()
    Color color() const { return color_; }
    void setColor(Color color);           // a change bumps revision()
    // Grows by one whenever the text or the colour changes (also through a scene file's values).
    unsigned revision() const { return revision_; }

    int fontSize = 40;             // pixels at the reference resolution
    bool bold = false;             // the bold face of the font
    Vec2 alignment{0.5f, 0.5f};    // where the text sits in its rectangle: 0 left/bottom, 1 right/top

    void describe(Fields& fields) override;

private:
    std::string text_;
    Color color_;
    unsigned revision_ = 0;
};

}  // namespace zh
