#pragma once
// Where a picture is clear, partly covered and solid, in vertical bands. A software renderer
// spends most of a frame blending; drawing a wide backdrop band by band skips its clear rows and
// copies its solid rows plainly, so only the rows that need it are blended.
#include <cstdint>
#include <vector>

namespace zh {

struct CoverageBand {
    float left = 0, right = 1;  // share of the width
    float clearTop = 0;         // share of the rows, from the top, that are fully transparent
    float solidBottom = 0;      // share of the rows, from the bottom, that are fully opaque
};

// One band for a narrow picture, up to 32 for a wide one; empty for a picture with no clear or
// solid rows worth skipping.
std::vector<CoverageBand> measureCoverage(int width, int height, const std::uint8_t* rgba);

}  // namespace zh
