#include "platform/render/fill_plan.h"

#include <algorithm>
#include <cstring>

namespace zh {

namespace {

constexpr int rowsPerRun = 4;             // fewer rows per run on average: too many calls to gain
constexpr double leastFilledShare = 0.4;  // of the pixels; below it plain copying is as cheap
constexpr int narrowestFill = 32;         // columns: a narrower gap between copied spans is copied too

using Span = FillRun::Span;

std::uint32_t at(const std::uint8_t* row, int x) {
    std::uint32_t v;
    std::memcpy(&v, row + static_cast<std::size_t>(x) * 4, 4);
    return v;
}

// Adds [left, right) to sorted spans, joining every span it overlaps or nearly touches.
void join(std::vector<Span>& spans, Span added) {
    auto first = std::find_if(spans.begin(), spans.end(), [&](const Span& s) { return s.right + narrowestFill > added.left; });
    auto last = first;
    while (last != spans.end() && last->left < added.right + narrowestFill) {
        added.left = std::min(added.left, last->left);
        added.right = std::max(added.right, last->right);
        ++last;
    }
    *spans.insert(spans.erase(first, last), added) = added;
}

}  // namespace

std::vector<FillRun> planFills(const std::uint8_t* pixels, int pitch, int width, int height, Uint32 format) {
    std::vector<FillRun> runs;
    if (!pixels || width <= 0 || height <= 0 || SDL_BYTESPERPIXEL(format) != 4) return runs;
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    if (!layout) return runs;
    std::uint32_t runColour = 0;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::size_t>(y) * pitch;
        std::uint32_t colour = at(row, 0);
        if (runs.empty() || colour != runColour) {
            runs.emplace_back();
            runs.back().top = y;
            SDL_GetRGB(colour, layout, &runs.back().r, &runs.back().g, &runs.back().b);
            runColour = colour;
        }
        FillRun& run = runs.back();
        run.bottom = y + 1;
        for (int x = 1; x < width;) {
            if (at(row, x) == colour) {
                ++x;
                continue;
            }
            int left = x;
            while (x < width && at(row, x) != colour) ++x;
            join(run.copied, {left, x});
        }
    }
    SDL_FreeFormat(layout);
    long long filled = 0;
    for (const FillRun& run : runs) {
        long long copied = 0;
        for (const Span& s : run.copied) copied += s.right - s.left;
        filled += (width - copied) * (run.bottom - run.top);
    }
    bool worth = static_cast<int>(runs.size()) * rowsPerRun <= height &&
                 static_cast<double>(filled) >= leastFilledShare * static_cast<double>(width) * height;
    if (!worth) runs.clear();
    return runs;
}

void drawFills(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect& at, const std::vector<FillRun>& runs,
               int width, int height) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    // Only what lands on the target is drawn. Each run is filled whole and its spans copied over
    // the fill: SDL fills whole rows far faster than pieces of rows.
    int shownLeft = std::max(0, -at.x), shownRight = std::min(at.w, width - at.x);
    if (shownRight <= shownLeft) return;
    for (const FillRun& run : runs) {
        int top = at.y + run.top, rows = run.bottom - run.top;
        if (top + rows <= 0) continue;
        if (top >= height) break;
        SDL_SetRenderDrawColor(renderer, run.r, run.g, run.b, 255);
        SDL_Rect whole{at.x + shownLeft, top, shownRight - shownLeft, rows};
        SDL_RenderFillRect(renderer, &whole);
        for (const Span& span : run.copied) {
            int left = std::max(span.left, shownLeft), right = std::min(span.right, shownRight);
            if (right <= left) continue;
            SDL_Rect from{left, run.top, right - left, rows}, to{at.x + left, top, right - left, rows};
            SDL_RenderCopy(renderer, texture, &from, &to);
        }
    }
}

}  // namespace zh
