/*
 * Checks that a picture drawn as a plan of solid fills and copied spans matches a plain copy of
 * it, pixel for pixel. A synthetic sky goes through planFills, its runs go to drawFills on a small
 * software surface, and SDL_RenderCopy draws the reference. Noise and a flat colour test the two
 * extremes of planning without drawing anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/render/fill_plan.h"
#include "platform/render/sdl_handles.h"

namespace zh {
namespace {

constexpr Uint32 format = SDL_PIXELFORMAT_RGB888;
constexpr int width = 300, height = 200;

// A sky: a vertical gradient, a sun near a corner and a cloud on the left, in the same rows.
std::vector<Uint32> sky() {
    SDL_PixelFormat* f = SDL_AllocFormat(format);
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Integer division holds the red for 8 rows and the green for 12, so neighbouring rows
            // often share one colour: rows 0 to 7 are all (90, 160, 240).
            auto shade = static_cast<Uint8>(90 + y / 8);
            Uint32 c = SDL_MapRGB(f, shade, static_cast<Uint8>(160 + y / 12), 240);
            if (std::hypot(x - 260, y - 30) < 18) c = SDL_MapRGB(f, 255, 230, 140);
            // One pixel in seven along a row stays sky, so the cloud is no single colour. Its rows
            // 29 to 51 overlap the sun's rows 13 to 47.
            if (std::abs(x - 50) < 30 && std::abs(y - 40) < 12 && (x + y) % 7) c = SDL_MapRGB(f, 250, 250, 250);
            pixels[static_cast<std::size_t>(y) * width + x] = c;
        }
    SDL_FreeFormat(f);
    return pixels;
}

std::vector<Uint32> drawn(const std::vector<Uint32>& picture, const std::vector<FillRun>* runs, SDL_Rect at) {
    sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 240, 160, 32, format));
    sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()));
    sdl::Texture texture(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_STATIC, width, height));
    SDL_UpdateTexture(texture.get(), nullptr, picture.data(), width * 4);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    // Clearing to a colour the sky never has makes pixels drawn outside the picture, or missed
    // inside it, show up.
    SDL_SetRenderDrawColor(renderer.get(), 1, 2, 3, 255);
    SDL_RenderClear(renderer.get());
    if (runs) drawFills(renderer.get(), texture.get(), at, *runs, target->w, target->h);
    else SDL_RenderCopy(renderer.get(), texture.get(), nullptr, &at);
    std::vector<Uint32> out(static_cast<std::size_t>(target->w) * target->h);
    for (int y = 0; y < target->h; ++y)
        std::memcpy(&out[static_cast<std::size_t>(y) * target->w], static_cast<Uint8*>(target->pixels) + y * target->pitch,
                    static_cast<std::size_t>(target->w) * 4);
    return out;
}

TEST(FillPlan, FillsAndCopiedSpansShowExactlyThePictureWhereverItStands) {
    std::vector<Uint32> picture = sky();
    auto runs = planFills(reinterpret_cast<const Uint8*>(picture.data()), width * 4, width, height, format);
    ASSERT_FALSE(runs.empty()) << "a gradient sky is worth planning";
    std::size_t copiedRuns = 0;
    for (const FillRun& run : runs) copiedRuns += !run.copied.empty();
    EXPECT_GT(copiedRuns, 0u) << "the sun and the cloud are copied";
    EXPECT_LT(copiedRuns, runs.size()) << "rows of sky alone are filled";
    for (const FillRun& run : runs) {
        int copied = 0;
        for (const FillRun::Span& span : run.copied) copied += span.right - span.left;
        // The cloud is 59 columns wide and the sun at most 35, together 94 and under 150; one span
        // from column 21 to 277 would be 257.
        EXPECT_LT(copied, width / 2) << "the sun and the cloud are apart, so what lies between is filled; rows " << run.top;
    }
    // The target is 240 by 160, smaller than the picture, so the places cut it at different sides.
    // At (-290, -190) just a 10 by 10 corner shows, and at x 250 nothing does.
    const SDL_Rect places[] = {{0, 0, width, height}, {-30, -20, width, height}, {-100, 10, width, height},
                               {50, -150, width, height}, {-290, -190, width, height}, {250, 0, width, height}};
    for (const SDL_Rect& at : places)
        EXPECT_EQ(drawn(picture, &runs, at), drawn(picture, nullptr, at)) << "at " << at.x << "," << at.y;
}

TEST(FillPlan, APictureWithoutOneColouredRowsGetsNoPlanAndAFlatOneASingleFill) {
    std::vector<Uint32> noise(static_cast<std::size_t>(width) * height);
    // The odd multiplier gives all 60000 pixels different values in the low 24 bits, so no row
    // holds two equal pixels.
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<Uint32>(i * 2654435761u) & 0xffffff;
    EXPECT_TRUE(planFills(reinterpret_cast<const Uint8*>(noise.data()), width * 4, width, height, format).empty());
    std::vector<Uint32> flat(noise.size(), 0x336699);
    auto runs = planFills(reinterpret_cast<const Uint8*>(flat.data()), width * 4, width, height, format);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].top, 0);
    EXPECT_EQ(runs[0].bottom, height);
    EXPECT_TRUE(runs[0].copied.empty());
    EXPECT_EQ(std::vector<int>({runs[0].r, runs[0].g, runs[0].b}), std::vector<int>({0x33, 0x66, 0x99}));
}

}  // namespace
}  // namespace zh
