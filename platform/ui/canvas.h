#pragma once
// The root of a user-interface tree. Its object stands at the centre of the screen and scales its
// children from a reference resolution, so a child's world position is its position in screen
// pixels (origin bottom-left) while scenes are laid out in reference pixels.
//
// Scale: screen pixels per reference pixel = a logarithmic blend of width ÷ reference width and
// height ÷ reference height, weighted by matchWidthOrHeight. The default 0 follows the width: the
// handle's travel then stays the same share of the screen width on phones of any shape, so the
// player's top speed (handle offset ÷ canvas x) does not depend on the device. On phones wider than
// 16:9 the canvas is then shorter than the reference: anchor widgets to the edges. A menu that must
// keep its full reference height can set 1 (follow the height) instead.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zh {

class UiSystem;

class Canvas : public Component {
public:
    static constexpr const char* componentTypeName = "Canvas";
    ~Canvas() override;

    int sortOrder = 0;                         // a higher order draws over a lower and is hit first
    Vec2 referenceResolution{1920, 1080};      // pixels the scene is laid out in
    float matchWidthOrHeight = 0;              // 0 follows the width, 1 the height, between blends

    float scaleFactor() const { return scale_; }  // screen pixels per reference pixel (latest layout)
    Vec2 size() const { return size_; }           // the screen in reference pixels (latest layout)

    // Puts the canvas object at the centre of a screen of width × height pixels and scales it.
    void fit(int width, int height);

    void describe(Fields& fields) override;
    void onAdded() override;

private:
    friend class UiSystem;
    UiSystem* ui_ = nullptr;
    unsigned sequence_ = 0;  // joining order, breaks ties between equal sort orders
    // What the latest layout used: a difference means the layout is due again.
    struct Laid {
        int sortOrder = 0;
        Vec2 referenceResolution;
        float matchWidthOrHeight = 0;
        friend bool operator==(const Laid&, const Laid&) = default;
    };
    Laid laid_;
    float scale_ = 1;
    Vec2 size_{1920, 1080};
};

}  // namespace zh
