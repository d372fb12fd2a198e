#pragma once
// What later opaque drawings hide of earlier ones. A frame's drawings are walked from the last to
// the first, keeping for every screen column the row from which everything below it is opaque in
// what is drawn later; an earlier drawing needs none of its rows at or below the lowest such row
// across its columns. Only opacity that reaches the bottom of the screen, drawing joined to
// drawing, counts (ground standing on the screen's lower edge, hills running off it); a floating
// platform hides nothing, so no row is ever skipped where something shows through below it.
#include <vector>

namespace zh {

class HiddenRows {
public:
    void begin(int width, int height);
    // The first row (y down) from which columns [left, right) are all hidden; the screen's height
    // when none is, or when the columns are off the screen.
    int from(int left, int right) const;
    // Rows [top, bottom) of columns [left, right) are opaque in a drawing; they count where they
    // reach what is already hidden below them.
    void cover(int left, int right, int top, int bottom);

private:
    std::vector<int> hiddenFrom_;  // per column
    int width_ = 0, height_ = 0;
};

}  // namespace zh
