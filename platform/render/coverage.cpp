/*
 * Splits a picture into vertical strips and counts, in each, the fully transparent rows from the
 * top and the fully opaque rows from the bottom. The list comes back empty when no strip reaches
 * an eighth of its rows in either count.
 */
#include "platform/render/coverage.h"

#include <algorithm>

namespace zh {

namespace {

constexpr int bandWidth = 24;  // pixels: narrower bands skip more, but each is one more draw call
constexpr int mostBands = 32;
constexpr float worthSkipping = 0.125f;  // share of the rows below which a band is drawn whole

bool rowIs(const std::uint8_t* rgba, int width, int y, int x0, int x1, std::uint8_t alpha) {
    const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * width * 4;
    for (int x = x0; x < x1; ++x)
        if (row[x * 4 + 3] != alpha) return false;
    return true;
}

}  // namespace

std::vector<CoverageBand> measureCoverage(int width, int height, const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return {};
    int count = std::clamp(width / bandWidth, 1, mostBands);
    std::vector<CoverageBand> bands;
    bool useful = false;
    for (int b = 0; b < count; ++b) {
        // Neighbours share a boundary and the last band ends at width, so no column is lost to
        // rounding: 77 pixels give 0 to 25, 25 to 51 and 51 to 77.
        int x0 = width * b / count, x1 = width * (b + 1) / count;
        // Solid rows are counted within what the clear rows left, so the two cannot overlap.
        int clear = 0, solid = 0;
        while (clear < height && rowIs(rgba, width, clear, x0, x1, 0)) ++clear;
        while (solid < height - clear && rowIs(rgba, width, height - 1 - solid, x0, x1, 255)) ++solid;
        CoverageBand band{static_cast<float>(x0) / width, static_cast<float>(x1) / width,
                          static_cast<float>(clear) / height, static_cast<float>(solid) / height};
        useful = useful || band.clearTop >= worthSkipping || band.solidBottom >= worthSkipping;
        bands.push_back(band);
    }
    if (!useful) bands.clear();
    return bands;
}

}  // namespace zh
