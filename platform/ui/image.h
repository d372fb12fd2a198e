#pragma once
// A picture from the sprite library, or a plain rectangle of its colour when it names no sprite.
#include <string>

#include "platform/ui/widget.h"

namespace zh {

class Image : public Widget {
public:
    static constexpr const char* componentTypeName = "Image";
    Image() : Widget(WidgetKind::image) {}

    std::string sprite;          // sprite library name; empty: a filled rectangle
    Color color;                 // tint multiplied into the sprite (alpha too)
    bool raycastTarget = true;   // a touch on it stops here: its control, if any, gets it
    bool preserveAspect = false; // fit the sprite inside the rectangle instead of stretching it
    bool coverAspect = false;    // fill the rectangle in the sprite's own shape, cutting what overhangs (a backdrop)

    bool catchesTouches() const override { return raycastTarget; }
    void describe(Fields& fields) override;
};

}  // namespace zh
