/*
 * Reads a texture's pixels on the first request for its serial and derives span lists and row
 * indices, which later requests get straight from the map. The spans of all rows lie in one
 * vector, with an offset per row and a closing one. A texture that could not be read keeps its
 * entry too, so it is not tried again as long as it is asked for. endFrame ages the entries, so
 * the idle limit counts its calls.
 */
#include "platform/render/picture_rows.h"

#include <algorithm>
#include <cstring>

#include "platform/render/direct_drawing.h"

namespace zh {

namespace {
constexpr int joined = 8;        // places closer than this share a span
constexpr int idleFrames = 120;  // frames a picture's rows are kept unused
}  // namespace

const PictureRows::Rows* PictureRows::of(SDL_Texture* texture) {
    std::uint32_t serial = textureSerial(texture);
    if (serial == 0) return nullptr;
    // Elements of the map stay in place when it grows, so the pointer handed out holds until
    // endFrame erases the entry.
    auto [it, fresh] = pictures_.try_emplace(serial);
    Entry& entry = it->second;
    entry.idle = 0;
    if (!fresh) return entry.readable ? &entry.rows : nullptr;
    TexturePixels pixels(texture);
    if (!pixels) return nullptr;
    const pixels::Picture& p = pixels.picture();
    Rows& rows = entry.rows;
    rows.width = p.width;
    rows.height = p.height;
    rows.start.reserve(static_cast<std::size_t>(p.height) + 1);
    // Without alpha the top byte is no part of the picture, so differences there must not make
    // spans.
    std::uint32_t mask = p.alpha ? 0xffffffffu : 0x00ffffffu;
    // Adds column x to the last of `spans` when it is near, else starts a span; `open` says
    // whether this row has a span yet.
    auto note = [](std::vector<Span>& spans, bool& open, int x) {
        // After a change at 10 the span is [10, 11). One at 19 still joins, as 11 + 8 >= 19, and
        // makes it [10, 20); one at 20 instead would start a new span.
        if (open && spans.back().second + joined >= x) {
            spans.back().second = x + 1;
        } else {
            spans.emplace_back(x, x + 1);
            open = true;
        }
    };
    for (int y = 0; y < p.height; ++y) {
        rows.start.push_back(static_cast<int>(rows.spans.size()));
        const std::uint32_t* row = p.row(y);
        bool open = false;
        for (int x = 1; x < p.width; ++x)
            if (((row[x] ^ row[x - 1]) & mask) != 0) note(rows.spans, open, x);
    }
    rows.start.push_back(static_cast<int>(rows.spans.size()));
    for (int y = 0; y + 1 < p.height; ++y) {
        rows.pairStart.push_back(static_cast<int>(rows.pairSpans.size()));
        const std::uint32_t *row = p.row(y), *below = p.row(y + 1);
        bool open = false;
        for (int x = 0; x < p.width; ++x)
            if (((row[x] ^ below[x]) & mask) != 0) note(rows.pairSpans, open, x);
    }
    rows.pairStart.push_back(static_cast<int>(rows.pairSpans.size()));
    rows.spansOf.assign(static_cast<std::size_t>(p.height), 0);
    for (std::size_t y = 1; y < rows.spansOf.size(); ++y) {
        // Looking at the row just above is enough, since its index already names the start of the
        // run: rows 4, 5 and 6 with equal spans all get 4 when row 3 differs.
        bool like = std::equal(rows.spans.begin() + rows.start[y], rows.spans.begin() + rows.start[y + 1],
                               rows.spans.begin() + rows.start[y - 1], rows.spans.begin() + rows.start[y]);
        rows.spansOf[y] = like ? rows.spansOf[y - 1] : static_cast<int>(y);
    }
    // Rows alike by a hash of their pixels, and then pixel for pixel.
    std::unordered_multimap<std::uint64_t, int> byHash;
    std::size_t bytes = static_cast<std::size_t>(p.width) * 4;
    rows.same.resize(static_cast<std::size_t>(p.height));
    for (int y = 0; y < p.height; ++y) {
        std::uint64_t h = 1469598103934665603u;
        const std::uint32_t* row = p.row(y);
        for (int x = 0; x < p.width; ++x) h = (h ^ row[x]) * 1099511628211u;
        int first = y;
        auto [from, to] = byHash.equal_range(h);
        for (auto it = from; it != to; ++it)
            if (std::memcmp(p.row(it->second), row, bytes) == 0) {
                first = it->second;
                break;
            }
        // Just the first of equal rows enters the map, so a later match names the topmost one.
        if (first == y) byHash.emplace(h, y);
        rows.same[static_cast<std::size_t>(y)] = first;
    }
    entry.readable = true;
    return &rows;
}

void PictureRows::endFrame() {
    // erase returns the next element; the erased iterator itself must not be advanced.
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.idle++ > idleFrames ? pictures_.erase(it) : std::next(it);
}

}  // namespace zh
