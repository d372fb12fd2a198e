// The whole-level picture frames every world sprite, leaves out the interface and the camera's own
// backdrop, and hands the camera and the screen back as they were.
#include <gtest/gtest.h>

#include "platform/render/level_picture.h"
#include "platform/render/render.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render_fixture.h"

namespace zh {
namespace {

struct LevelPictureTest : testing::Test, test::RenderFixture {
    Camera* camera = nullptr;

    LevelPictureTest() {
        GameObject& cam = scene.create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({1, 2, -10});
        camera = &cam.add<Camera>();
        camera->orthographicSize = 3;
        camera->backgroundColor = {0, 0, 0, 1};
        // As a child of the camera the sky sits at z -10 + 10 = 0, level with the blocks of the
        // tests, so its depth does not tell it from a world sprite.
        block("Sky", {0, 1, 0, 1}, {0, 0, 10}, {50, 50}, &cam);  // would cover everything
        GameObject& canvas = scene.create("Canvas");
        canvas.add<Canvas>();
        GameObject& panel = scene.create("Panel", &canvas);
        auto& rect = panel.add<RectTransform>();  // the whole screen
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        panel.add<Image>().color = {1, 1, 1, 1};
    }
    // The position is relative to the parent, so for a block without one it is a world position.
    // Tinting a white sprite gives pure colours that the tests can look for exactly.
    void block(const char* name, Color tint, Vec3 at, Vec2 size, GameObject* parent = nullptr) {
        GameObject& o = scene.create(name, parent);
        o.transform().setLocalPosition(at);
        auto& s = o.add<SpriteRenderer>();
        s.sprite = "ui_white";
        s.size = size;
        s.color = tint;
    }
    // Takes y from the bottom although the rows are stored top first: in a picture 100 high, yUp 0
    // is row 99. The pointer goes into the picture's own pixels, so it must not outlive the
    // picture.
    static const std::uint8_t* at(const LevelPicture& p, int x, int yUp) {
        return p.rgba.data() + (static_cast<std::size_t>(p.height - 1 - yUp) * p.width + x) * 4;
    }
};

TEST_F(LevelPictureTest, FramesTheWholeWorldWithoutTheInterfaceOrTheCamerasBackdrop) {
    block("West", {1, 0, 0, 1}, {-40, 0, 0}, {2, 2});
    block("East", {0, 0, 1, 1}, {40, 10, 0}, {2, 2});
    std::string error;
    LevelPicture picture = drawLevelPicture(engine, {}, 400, error);
    ASSERT_FALSE(picture.rgba.empty()) << error;
    EXPECT_EQ(picture.width, 400);
    // The two blocks span x -41 to 41 and y -1 to 11, 82 by 12 units. At 400 pixels wide that is
    // about 59 rows, so the bounds allow a margin but no square picture.
    EXPECT_GT(picture.height, 64);
    EXPECT_LT(picture.height, 200);  // the world is far wider than tall
    // The two ends, red in the lower left and blue in the upper right, with background between.
    auto find = [&](std::uint8_t r, std::uint8_t b, bool left, bool low) {
        // The search runs from the bottom row up and judges just the first pixel of exactly this
        // colour; with no such pixel it ends in false.
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const std::uint8_t* p = at(picture, x, y);
                if (p[0] == r && p[1] == 0 && p[2] == b)
                    return (x < picture.width / 2) == left && (y < picture.height / 2) == low;
            }
        return false;
    };
    EXPECT_TRUE(find(255, 0, true, true));
    EXPECT_TRUE(find(0, 255, false, false));
    const std::uint8_t* middle = at(picture, picture.width / 2, picture.height / 2);
    // The sum is 0 only for black: the green sky would give 255 and the white panel 765.
    EXPECT_EQ(middle[0] + middle[1] + middle[2], 0);  // neither the sky nor the white panel
    EXPECT_EQ(middle[3], 255);
}

TEST_F(LevelPictureTest, LeavesTheCameraTheScreenAndTheBackdropAsTheyWere) {
    block("Ground", {1, 0, 0, 1}, {0, 0, 0}, {10, 2});
    Screen before = engine.screen();
    std::string error;
    ASSERT_FALSE(drawLevelPicture(engine, {}, 300, error).rgba.empty()) << error;
    EXPECT_EQ(camera->transform().position(), (Vec3{1, 2, -10}));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
    EXPECT_EQ(engine.screen().width, before.width);
    EXPECT_EQ(engine.screen().height, before.height);
    EXPECT_EQ(engine.screen().qualityLevel, before.qualityLevel);
    EXPECT_TRUE(scene.find("Main Camera/Sky")->get<SpriteRenderer>()->enabled);
}

TEST_F(LevelPictureTest, RefusesWhatItCannotFrame) {
    std::string error;
    EXPECT_TRUE(drawLevelPicture(engine, {}, 400, error).rgba.empty());  // only the backdrop
    EXPECT_EQ(error, "the scene draws no world sprite");
    // A world sprite is now there, so the width is the one thing wrong.
    block("Ground", {1, 0, 0, 1}, {0, 0, 0}, {10, 2});
    EXPECT_TRUE(drawLevelPicture(engine, {}, 10, error).rgba.empty());
    EXPECT_EQ(error, "the picture's width must be 64 to 8192 pixels");
    // The ground stays and the width is valid again, so just the inactive camera is left as a
    // reason to refuse.
    scene.find("Main Camera")->setActive(false);
    EXPECT_TRUE(drawLevelPicture(engine, {}, 400, error).rgba.empty());
    EXPECT_EQ(error, "the scene has no active camera");
}

}  // namespace
}  // namespace zh
