#include "platform/render/frame_damage.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zh {

namespace {

struct Mixer {
    std::uint64_t h = 0x9e3779b97f4a7c15u;
    void add(std::uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15u + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdu;
    }
    void add(float f) { add(std::uint64_t{std::bit_cast<std::uint32_t>(f)}); }
};

}  // namespace

std::uint64_t hashOf(const DrawCall& c) {
    // Floats by their bits: equal calls with a zero of each sign differ here, and are only taken
    // as changed, never the other way round.
    Mixer m;
    m.add(std::uint64_t{static_cast<std::uint8_t>(c.kind)} | std::uint64_t{c.flipX} << 8 | std::uint64_t{c.flipY} << 9 |
          std::uint64_t{c.hasSource} << 10);
    m.add(reinterpret_cast<std::uintptr_t>(c.texture));
    m.add(std::uint64_t{c.serial});
    if (c.hasSource)
        m.add(std::uint64_t{static_cast<std::uint32_t>(c.source.x)} << 32 | static_cast<std::uint32_t>(c.source.y));
    for (float f : {c.centre.x, c.centre.y, c.size.x, c.size.y, c.degrees, c.tint.r, c.tint.g, c.tint.b, c.tint.a})
        m.add(f);
    m.add(reinterpret_cast<std::uintptr_t>(c.coverage));
    return m.h;
}

void FrameDamage::measure(const std::vector<DrawCall>& before, const std::vector<SDL_Rect>& beforeAreas,
                          const std::vector<DrawCall>& now, const std::vector<SDL_Rect>& nowAreas, int width,
                          int height, const Moved& moved) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    columns_ = (width_ + cell - 1) / cell;
    rows_ = (height_ + cell - 1) / cell;
    changed_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    // The calls both frames have, in the same order: each call now is matched with the first equal
    // call before that follows the last one matched. That is a common order of the two lists, if
    // not always the longest; any common order leaves the pixels outside the rest unchanged.
    byHash_.clear();
    for (std::size_t i = 0; i < before.size(); ++i) byHash_.emplace_back(hashOf(before[i]), static_cast<int>(i));
    std::sort(byHash_.begin(), byHash_.end());
    before_.assign(before.size(), -1);
    now_.assign(now.size(), -1);
    int last = -1;
    for (std::size_t i = 0; i < now.size(); ++i) {
        std::uint64_t h = hashOf(now[i]);
        for (auto it = std::lower_bound(byHash_.begin(), byHash_.end(), std::make_pair(h, last + 1));
             it != byHash_.end() && it->first == h; ++it)
            if (before[static_cast<std::size_t>(it->second)] == now[i]) {
                last = it->second;
                before_[static_cast<std::size_t>(last)] = static_cast<int>(i);
                now_[i] = last;
                break;
            }
    }
    // A call left over now may be one left over before that moved, between the same matched calls
    // and in the same order among such pairs; the rule then marks what the move changed.
    if (moved.mark) {
        next_.assign(now.size(), static_cast<int>(before.size()));  // the next matched call's match
        for (std::size_t i = now.size(); i-- > 1;) next_[i - 1] = now_[i] >= 0 ? now_[i] : next_[i];
        int previous = -1;  // the call before matched or paired last
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now_[i] >= 0) {
                previous = now_[i];
                continue;
            }
            if (i >= nowAreas.size() || nowAreas[i].w < moved.wide) continue;
            for (int j = previous + 1; j < next_[i] && j < static_cast<int>(beforeAreas.size()); ++j)
                if (const DrawCall& was = before[static_cast<std::size_t>(j)];
                    before_[static_cast<std::size_t>(j)] < 0 && was.texture == now[i].texture &&
                    beforeAreas[static_cast<std::size_t>(j)].w >= moved.wide && moved.mark(was, now[i], *this)) {
                    before_[static_cast<std::size_t>(j)] = static_cast<int>(i);
                    now_[i] = j;
                    previous = j;
                    break;
                }
        }
    }
    for (std::size_t i = 0; i < now.size() && i < nowAreas.size(); ++i)
        if (now_[i] < 0) mark(nowAreas[i]);
    for (std::size_t i = 0; i < before.size() && i < beforeAreas.size(); ++i)
        if (before_[i] < 0) mark(beforeAreas[i]);
    gather();
}

bool FrameDamage::widen(const SDL_Rect& a) {
    Cells c;
    if (!cellsUnder(a, c) || !touches(a)) return false;
    bool more = false;
    for (int row = c.top; row <= c.bottom; ++row)
        for (int col = c.left; col <= c.right; ++col) {
            std::uint8_t& changed = changed_[static_cast<std::size_t>(row) * columns_ + col];
            more = more || !changed;
            changed = 1;
        }
    return more;
}

void FrameDamage::gather() {
    rects_.clear();
    // Runs of changed cells along each row of cells, each joined with the same run of the row
    // above when there is one.
    open_.clear();
    for (int row = 0; row < rows_; ++row) {
        reaching_.clear();
        int top = row * cell, bottom = std::min(top + cell, height_);
        const std::uint8_t* cells = &changed_[static_cast<std::size_t>(row) * columns_];
        for (int col = 0; col < columns_;) {
            if (!cells[col]) {
                ++col;
                continue;
            }
            int start = col;
            while (col < columns_ && cells[col]) ++col;
            int left = start * cell, right = std::min(col * cell, width_);
            auto above = std::find_if(open_.begin(), open_.end(), [&](std::size_t r) {
                return rects_[r].x == left && rects_[r].x + rects_[r].w == right;
            });
            if (above != open_.end()) {
                rects_[*above].h = bottom - rects_[*above].y;
                reaching_.push_back(*above);
            } else {
                reaching_.push_back(rects_.size());
                rects_.push_back({left, top, right - left, bottom - top});
            }
        }
        open_.swap(reaching_);
    }
}

bool FrameDamage::cellsUnder(const SDL_Rect& a, Cells& c) const {
    int x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
    int x1 = std::min(a.x + a.w, width_), y1 = std::min(a.y + a.h, height_);
    if (x1 <= x0 || y1 <= y0) return false;
    c = {x0 / cell, y0 / cell, (x1 - 1) / cell, (y1 - 1) / cell};
    return true;
}

void FrameDamage::mark(const SDL_Rect& a) {
    Cells c;
    if (!cellsUnder(a, c)) return;
    for (int row = c.top; row <= c.bottom; ++row)
        std::memset(&changed_[static_cast<std::size_t>(row) * columns_ + c.left], 1,
                    static_cast<std::size_t>(c.right - c.left + 1));
}

bool FrameDamage::touches(const SDL_Rect& a) const {
    Cells c;
    if (!cellsUnder(a, c)) return false;
    for (int row = c.top; row <= c.bottom; ++row)
        for (int col = c.left; col <= c.right; ++col)
            if (changed_[static_cast<std::size_t>(row) * columns_ + col]) return true;
    return false;
}

std::size_t FrameDamage::changedPixels() const {
    std::size_t n = 0;
    for (const SDL_Rect& r : rects_) n += static_cast<std::size_t>(r.w) * r.h;
    return n;
}

}  // namespace zh
