#pragma once
// The rectangle of a user-interface object inside its parent's rectangle. Each layout sets the
// object's Transform from it, so transform().position() is the pivot point in screen pixels.
//
// All lengths are in the parent's units, which are reference pixels below a canvas. The anchors are
// fractions of the parent rectangle (0,0 its bottom-left, 1,1 its top-right); equal anchors pin a
// point, different anchors stretch the rectangle with the parent.
#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace zh {

class UiSystem;

class RectTransform : public Component {
public:
    static constexpr const char* componentTypeName = "RectTransform";
    ~RectTransform() override;
    void onAdded() override;
    void onActiveChanged(bool activeInHierarchy) override;  // a grid around it rearranges

    Vec2 anchorMin{0.5f, 0.5f};   // fraction of the parent for the bottom-left anchor
    Vec2 anchorMax{0.5f, 0.5f};   // fraction of the parent for the top-right anchor
    Vec2 pivot{0.5f, 0.5f};       // fraction of its own rectangle that the position names
    Vec2 anchoredPosition;        // pivot offset from the anchors' reference point, reference pixels
    Vec2 sizeDelta{100, 100};     // size beyond the anchors' span; with equal anchors, the size

    Vec2 size() const { return size_; }  // laid-out width and height, reference pixels
    // Laid-out rectangle relative to the pivot, in the object's own units.
    Rect localRect() const { return {{-pivot.x * size_.x, -pivot.y * size_.y},
                                     {(1 - pivot.x) * size_.x, (1 - pivot.y) * size_.y}}; }
    Rect screenRect() const;  // where it stands on screen, pixels

    // Lays the object out inside its parent's local rectangle: sets its size and its Transform's
    // local x and y (z is kept).
    void apply(const Rect& parent);

    void describe(Fields& fields) override;

private:
    friend class UiSystem;
    // What the latest layout used and made: a difference means the layout is due again.
    struct Laid {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Vec3 position;                     // the local position after the layout
        const Transform* parent = nullptr;
        friend bool operator==(const Laid&, const Laid&) = default;
    };
    Laid current() const;
    void noteLaid();        // laid_ = current()
    bool asLaid() const;    // current() == laid_
    UiSystem* ui_ = nullptr;
    Laid laid_;
    bool laidHasNaN_ = false;  // a NaN in laid_ equals nothing, not even itself
    Vec2 size_{100, 100};
};

// The bounding rectangle, in screen pixels, of a local rectangle carried by `transform`.
Rect screenRectOf(const Transform& transform, const Rect& local);

}  // namespace zh
