#include "platform/ui/text.h"

#include "platform/content/fields.h"

namespace zh {

void Text::setText(std::string_view text) {
    if (text_ == text) return;
    text_.assign(text);
    ++revision_;
}

void Text::setColor(Color color) {
    if (color_ == color) return;
    color_ = color;
    ++revision_;
}

void Text::describe(Fields& f) {
    // Whoever describes the fields may write them next (the scene loader), so the renderer is told.
    ++revision_;
    f.field("text", text_)
        .field("color", color_)
        .field("fontSize", fontSize, {1, 1000})
        .field("bold", bold)
        .field("alignment", alignment);
}

}  // namespace zh
