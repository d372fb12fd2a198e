#pragma once
// Measures a drawn sprite, so tests can tell a finished picture from a blank, a flat block or a
// shape without its dark edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/render/art/sprite_library.h"

namespace zh::test {

inline float luma(const std::uint8_t* p) { return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255; }

struct SpriteStats {
    double covered = 0;        // share of pixels not fully transparent
    std::size_t colours = 0;   // distinct colours of those pixels
    double edgeLuma = 0;       // mean brightness of opaque pixels next to transparent ones
    double innerLuma = 0;      // mean brightness of the other opaque pixels
};

inline SpriteStats measure(const art::SpriteImage& img) {
    SpriteStats s;
    std::set<std::uint32_t> colours;
    double edgeSum = 0, innerSum = 0;
    std::size_t edges = 0, inner = 0, covered = 0;
    auto alphaAt = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return 0;
        return int(img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4 + 3]);
    };
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const std::uint8_t* p = &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
            if (p[3] < 8) continue;
            ++covered;
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            if (p[3] < 128) continue;
            bool edge = alphaAt(x - 1, y) < 128 || alphaAt(x + 1, y) < 128 || alphaAt(x, y - 1) < 128 || alphaAt(x, y + 1) < 128;
            (edge ? edgeSum : innerSum) += luma(p);
            ++(edge ? edges : inner);
        }
    s.covered = double(covered) / (double(img.width) * img.height);
    s.colours = colours.size();
    s.edgeLuma = edges ? edgeSum / edges : 0;
    s.innerLuma = inner ? innerSum / inner : 0;
    return s;
}

// A drawing covers some of its box in several colours and, when outlined, shows a dark edge.
inline void expectFinishedDrawing(const art::SpriteDef& def) {
    art::SpriteImage img = art::drawSprite(def, 1);
    ASSERT_FALSE(img.empty()) << def.name;
    ASSERT_EQ(img.rgba.size(), std::size_t(img.width) * img.height * 4) << def.name;
    SpriteStats s = measure(img);
    EXPECT_GT(s.covered, 0.04) << def.name << " is nearly blank";
    if (def.name != "ui_white") {
        EXPECT_GE(s.colours, 3u) << def.name << " is a flat block";
    }
    if (!def.outlined) return;
    EXPECT_LT(s.covered, 0.98) << def.name << " fills its whole box, so it has no outline to show";
    EXPECT_LT(s.edgeLuma, std::max(0.35, s.innerLuma - 0.15)) << def.name << ": edge " << s.edgeLuma
                                                              << " inside " << s.innerLuma;
}

}  // namespace zh::test
