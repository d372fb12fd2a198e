// Backdrops scroll slower than the world, repeat across the screen, sink as the view climbs but
// never rise above where they rest, and a sky fills the screen.
#include <gtest/gtest.h>

#include "platform/render/art/sprite_library.h"
#include "platform/render/render.h"
#include "platform/render/renderer.h"
#include "render_fixture.h"

namespace zh {
namespace {

// A strip whose left half is red and right half blue: where the colour changes shows the scroll.
void addStripSprites(std::vector<art::SpriteDef>& out) {
    art::SpriteDef strip;
    strip.name = "test_backdrop_strip";
    strip.designWidth = 64;
    strip.designHeight = 32;
    strip.outlined = false;
    strip.draw = [](art::Canvas& c) {
        c.draw(art::roundedRect({0, 0}, {32, 32}, 0), {{1, 0, 0, 1}});
        c.draw(art::roundedRect({32, 0}, {64, 32}, 0), {{0, 0, 1, 1}});
    };
    out.push_back(strip);
}

struct BackdropTest : testing::Test, test::SoftwareScreen {
    GameObject* cameraObject = &camera->gameObject();

    BackdropTest() { art::addSpriteSource(addStripSprites); }
    Backdrop& layer(const char* sprite, GameObject* parent) {
        auto& b = scene.create("Layer", parent).add<Backdrop>();
        b.sprite = sprite;
        return b;
    }
    void viewAt(Vec2 at) { cameraObject->transform().setPosition({at.x, at.y, -10}); }
    const std::uint8_t* pixel(int x, int yUp) const { return at(x, yUp); }
    int firstBlue(int yUp) {  // the first column from the left that shows the strip's blue half
        for (int x = 0; x < width; ++x)
            if (pixel(x, yUp)[2] > 200 && pixel(x, yUp)[0] < 50) return x;
        return -1;
    }
};

TEST_F(BackdropTest, ALayerScrollsByItsShareOfTheViewsMotionAndRepeatsAcrossTheScreen) {
    Backdrop& strip = layer("test_backdrop_strip", cameraObject);  // travels with the camera, as in a level
    strip.height = 0.5f;  // 50 pixels high, so 100 wide: red 0..50, blue 50..100, red again 100..150
    strip.scroll = {0.2f, 0};
    renderer->draw(engine);
    EXPECT_EQ(firstBlue(25), 50);
    EXPECT_GT(pixel(120, 25)[0], 200) << "the picture repeats";
    viewAt({10, 0});  // the world moves 100 pixels, the layer a fifth of that
    renderer->draw(engine);
    EXPECT_EQ(firstBlue(25), 30);
    viewAt({-3, 0});
    renderer->draw(engine);
    EXPECT_EQ(firstBlue(25), 0) << "the other way it wraps round: blue from -44 to 6";
}

TEST_F(BackdropTest, ALayerSinksAsTheViewClimbsButNeverRisesAboveWhereItRests) {
    Backdrop& strip = layer("test_backdrop_strip", cameraObject);
    strip.height = 0.5f;
    strip.scroll = {0, 0.5f};
    renderer->draw(engine);
    EXPECT_GT(pixel(10, 40)[0], 200);
    viewAt({0, 6});  // 60 pixels up: the layer sinks 30
    renderer->draw(engine);
    EXPECT_GT(pixel(10, 15)[0], 200);
    EXPECT_EQ(pixel(10, 25)[0], 0) << "above the sunk layer the background shows";
    viewAt({0, -20});
    renderer->draw(engine);
    EXPECT_GT(pixel(10, 40)[0], 200);
    EXPECT_EQ(pixel(10, 60)[0], 0) << "it rests where it was first drawn";
}

TEST_F(BackdropTest, ASkyFillsTheScreenAndAnEarlierOrderDrawsFirst) {
    Backdrop& sky = layer("ui_white", nullptr);
    sky.fill = true;
    sky.sortingOrder = -1;
    Backdrop& strip = layer("test_backdrop_strip", nullptr);
    strip.height = 0.5f;
    renderer->draw(engine);
    EXPECT_EQ(pixel(150, 90)[1], 255) << "the sky over the background";
    EXPECT_EQ(pixel(10, 10)[1], 0) << "the strip over the sky";
    strip.enabled = false;
    renderer->draw(engine);
    EXPECT_EQ(pixel(10, 10)[1], 255);
    // Raised off the lower edge, its base colour fills the screen below it.
    strip.enabled = true;
    strip.bottom = 0.2f;
    strip.base = {0, 0, 1, 1};
    renderer->draw(engine);
    EXPECT_EQ(pixel(10, 10)[2], 255);
    EXPECT_EQ(pixel(10, 10)[1], 0);
    EXPECT_GT(pixel(10, 30)[0], 200) << "the strip, 20 pixels up";
}

}  // namespace
}  // namespace zh
