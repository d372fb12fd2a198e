#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level_layers.h"
#include "platform/render/hidden_rows.h"

namespace zh {
namespace {

TEST(HiddenRows, OnlyOpacityJoinedToTheScreensLowerEdgeHides) {
    HiddenRows rows;
    rows.begin(100, 50);
    EXPECT_EQ(rows.from(0, 100), 50) << "nothing drawn: nothing hidden";
    rows.cover(10, 20, 5, 15);  // floats above the edge
    EXPECT_EQ(rows.from(10, 20), 50);
    rows.cover(0, 60, 40, 50);  // stands on the edge
    rows.cover(0, 30, 30, 40);  // on that
    rows.cover(0, 30, 20, 29);  // a gap of a row below it: hides nothing
    EXPECT_EQ(rows.from(0, 30), 30);
    EXPECT_EQ(rows.from(0, 60), 40) << "the lowest hidden row over all the columns";
    EXPECT_EQ(rows.from(50, 100), 50) << "columns 60..99 hide nothing";
    rows.cover(-20, 200, -10, 60);  // reaching past every side
    EXPECT_EQ(rows.from(0, 100), 0);
    EXPECT_EQ(rows.from(120, 130), 50) << "off the screen";
}

// The level's layers of level_layers.h, drawn through SDL with and without hiding.
struct HidingTest : testing::Test, test::LevelLayers {
    Renderer renderer{sdlRenderer.get(), RendererOptions{}};
    std::vector<std::uint8_t> frame(bool hiding) {
        renderer.setHiding(hiding);
        return LevelLayers::frame(renderer);
    }
};

// Where two frames differ: how many pixels, and the first (x, y down).
std::string difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int pitch) {
    std::size_t count = 0, first = a.size();
    for (std::size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0 && count++ == 0) first = i;
    if (count == 0) return "";
    return std::to_string(count) + " pixels, first at " + std::to_string(first % pitch / 4) + "," +
           std::to_string(first / pitch);
}

TEST_F(HidingTest, RowsLeftUndrawnUnderOpaqueLayersChangeNoPixel) {
    // At each place of the view the frame settles (scaled copies made), then is drawn without and
    // with hiding. A frame like the one before would be drawn through the kept frame
    // (frame_cache.h), so each compared frame follows one with the coin elsewhere.
    GameObject& coin = *scene.find("Coin");
    auto coinAt = [&](float x) { coin.transform().setPosition({x, -1.5f, 0}); };
    for (int step = 0; step < 8; ++step) {
        cameraObject->transform().setPosition({0.37f * step, 0, -10});
        for (int i = 0; i < 4; ++i) {
            coinAt(i % 2 ? 1.5f : 1.0f);
            frame(true);
        }
        coinAt(1.0f);
        std::vector<std::uint8_t> whole = frame(false);
        coinAt(1.5f);
        frame(true);
        coinAt(1.0f);
        EXPECT_EQ(difference(frame(true), whole, surface->pitch), "") << "step " << step;
    }
}

}  // namespace
}  // namespace zh
