#include "platform/render/picture_rows.h"

#include <algorithm>

#include "platform/render/direct_drawing.h"

namespace zh {

namespace {
constexpr int joined = 8;        // places closer than this share a span
constexpr int idleFrames = 120;  // frames a picture's rows are kept unused
}  // namespace

const PictureRows::Rows* PictureRows::of(SDL_Texture* texture) {
    std::uint32_t serial = textureSerial(texture);
    if (serial == 0) return nullptr;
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
    for (int y = 0; y < p.height; ++y) {
        rows.start.push_back(static_cast<int>(rows.spans.size()));
        const std::uint32_t* row = p.row(y);
        std::uint32_t mask = p.alpha ? 0xffffffffu : 0x00ffffffu;
        bool open = false;
        for (int x = 1; x < p.width; ++x) {
            if (((row[x] ^ row[x - 1]) & mask) == 0) continue;
            if (open && rows.spans.back().second + joined >= x) {
                rows.spans.back().second = x + 1;
            } else {
                rows.spans.emplace_back(x, x + 1);
                open = true;
            }
        }
    }
    rows.start.push_back(static_cast<int>(rows.spans.size()));
    rows.likeAbove.assign(static_cast<std::size_t>(p.height), 0);
    for (std::size_t y = 1; y < rows.likeAbove.size(); ++y)
        rows.likeAbove[y] = std::equal(rows.spans.begin() + rows.start[y], rows.spans.begin() + rows.start[y + 1],
                                       rows.spans.begin() + rows.start[y - 1], rows.spans.begin() + rows.start[y]);
    entry.readable = true;
    return &rows;
}

void PictureRows::endFrame() {
    for (auto it = pictures_.begin(); it != pictures_.end();)
        it = it->second.idle++ > idleFrames ? pictures_.erase(it) : std::next(it);
}

}  // namespace zh
