#pragma once
// Arranges the shown children of a container in a grid: rows of equal cells from the top-left
// corner, left to right, then the next row down. It sets each child's rectangle (anchors, pivot,
// position, size) at every layout, so images added under the container at run time line up by
// themselves. Children without a rectangle and hidden children take no cell.
#include "platform/core/component.h"
#include "platform/ui/rect.h"

namespace zh {

class UiSystem;

class GridLayout : public Component {
public:
    static constexpr const char* componentTypeName = "GridLayout";
    ~GridLayout() override;
    void onAdded() override;  // the layout is due: its children move into cells

    Vec2 cellSize{100, 100};  // each child's width and height, reference pixels
    Vec2 spacing;             // gap between columns (x) and between rows (y), reference pixels
    Vec2 padding;             // inset from the left edge (x) and from the top edge (y), reference pixels
    int columns = 0;          // cells per row; 0: as many as fit the container's width (one at least)

    int columnCount(float width) const;  // the cells per row in a container `width` wide
    // Sets the rectangles of the object's shown children for a container of this local rectangle.
    void arrange(const Rect& container);

    void describe(Fields& fields) override;

private:
    friend class UiSystem;
    struct Laid {
        Vec2 cellSize, spacing, padding;
        int columns = 0;
        friend bool operator==(const Laid&, const Laid&) = default;
    };
    UiSystem* ui_ = nullptr;
    Laid laid_;
};

}  // namespace zh
