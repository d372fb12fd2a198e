/*
 * Places children in cells by rewriting their rectangles, after registering with the interface
 * system on being added. The column count comes first, from the fixed setting or the container's
 * width, and a running index then gives each child its row and column.
 */
#include "platform/ui/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/rect_transform.h"

namespace zh {

GridLayout::~GridLayout() {
    if (ui_) ui_->remove(*this);
}

void GridLayout::onAdded() {
    ui_ = &engine().ui();
    ui_->add(*this);
}

int GridLayout::columnCount(float width) const {
    if (columns > 0) return columns;
    float step = cellSize.x + spacing.x;
    // Also keeps the division below from a zero or negative step.
    if (!(step > 0)) return 1;
    // The last column needs no gap after it.
    float fit = std::floor((width - padding.x + spacing.x) / step);
    // With width 1000, left padding 20, cells of 100 and gaps of 10, fit is 990 / 110 = 9. The cap
    // bounds the value before the cast to int.
    return std::isfinite(fit) && fit >= 1 ? static_cast<int>(std::min(fit, 10000.0f)) : 1;
}

void GridLayout::arrange(const Rect& container) {
    int perRow = columnCount(container.width());
    int index = 0;
    for (Transform* child : transform().children()) {
        auto* rect = child->gameObject().get<RectTransform>();
        if (!rect || !child->gameObject().activeSelf()) continue;
        int column = index % perRow, row = index / perRow;
        // Advances only for children that take a cell, so skipped ones leave no gap.
        ++index;
        rect->anchorMin = rect->anchorMax = {0, 1};
        rect->pivot = {0.5f, 0.5f};
        rect->sizeDelta = cellSize;
        // Measured from the top-left anchor to the cell's centre, with y negative going down:
        // index 7 at 3 per row is column 1, row 2.
        rect->anchoredPosition = {padding.x + column * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                                  -(padding.y + row * (cellSize.y + spacing.y) + cellSize.y * 0.5f)};
    }
}

void GridLayout::describe(Fields& f) {
    f.field("cellSize", cellSize)
        .field("spacing", spacing)
        .field("padding", padding)
        .field("columns", columns, {0, 10000});
}

}  // namespace zh
