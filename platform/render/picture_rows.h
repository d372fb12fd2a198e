#pragma once
// Where each row of a picture changes colour along its length, where it differs from the row below
// it, and which rows are alike. A wide
// picture that moves a little (a backdrop scrolling slower than the world) changes the screen
// only around those places of rows that land on rows like them: a row of one colour looks the
// same shifted. Kept per texture by its serial (direct_drawing.h),
// so a texture made at the address of one since freed is never taken for it.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/sdl_handles.h"

namespace zh {

class PictureRows {
public:
    // Columns [first, last) of a row holding every place where a pixel differs from the one on
    // its left; places closer than a few pixels share a span.
    using Span = std::pair<int, int>;
    struct Rows {
        int width = 0, height = 0;
        std::vector<int> start;  // per row, its first span in spans; one more at the end
        std::vector<Span> spans;
        std::vector<int> spansOf;  // per row: the first of the rows above it in a run with its spans
        std::vector<int> same;     // per row: the first row with exactly its pixels
        // Per row but the last: the columns where it differs from the row below it, as spans
        // (pairSpans[pairStart[y]] up to pairStart[y + 1]).
        std::vector<int> pairStart;
        std::vector<Span> pairSpans;
    };

    // The rows of a texture whose pixels can be read and that has a serial; nullptr otherwise.
    const Rows* of(SDL_Texture* texture);
    void endFrame();  // forgets pictures not asked for in a while
    std::size_t count() const { return pictures_.size(); }

private:
    struct Entry {
        Rows rows;
        int idle = 0;
        bool readable = false;
    };
    std::unordered_map<std::uint32_t, Entry> pictures_;
};

}  // namespace zh
