/*
 * Opens a window under each listed SDL video driver, fills it with a small scene and checks what
 * comes back: pixels, layout and texture counts, a screenshot file and the screen size. SetUp
 * starts a virtual X server if the driver needs one, sets SDL's environment, opens the window on
 * the fixture's engine and builds the scene, in that order. When no display can be had the test is
 * skipped, not failed. The tests then move the window on with pollEvents() and draw(), or with
 * frame(), and read the result through readPixels() and the renderer's counters.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

#include <fmt/format.h>

#include "platform/render/display.h"
#include "platform/render/render.h"
#include "platform/render/window.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "render_fixture.h"
#include "virtual_display.h"

namespace zh {
namespace {

// A small level: sky, ground, an obstacle, a coin, and a label and an image on a canvas.
void buildScene(Scene& scene) {
    GameObject& cam = scene.create("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>().orthographicSize = 3;
    GameObject& ground = scene.create("Ground");
    ground.transform().setPosition({0, -2, 0});
    auto& tiles = ground.add<SpriteRenderer>();
    tiles.sprite = "ground";
    tiles.size = {12, 1};
    tiles.tiled = true;
    GameObject& obstacle = scene.create("Obstacle");
    // The negative x scale mirrors the sprite, so the scene covers a flipped picture as well as a
    // half-sized one.
    obstacle.transform().setLocalScale({-0.5f, 0.5f, 1});
    obstacle.add<SpriteRenderer>().sprite = "orbiter";
    obstacle.get<SpriteRenderer>()->sortingOrder = 2;
    GameObject& coin = scene.create("Coin");
    coin.transform().setPosition({2, 0, 0});
    coin.add<SpriteRenderer>().sprite = "coin_spin0";

    GameObject& canvas = scene.create("Canvas");
    canvas.add<Canvas>();
    GameObject& label = scene.create("Label", &canvas);
    label.add<RectTransform>().sizeDelta = {800, 200};
    label.get<RectTransform>()->anchoredPosition = {0, 350};
    auto& text = label.add<Text>();
    text.setText("Zonehop 0:42.7");
    text.fontSize = 120;
    text.setColor({1, 0.9f, 0.2f, 1});
    GameObject& button = scene.create("Button", &canvas);
    button.add<RectTransform>().sizeDelta = {300, 300};
    button.get<RectTransform>()->anchoredPosition = {-700, -350};
    button.add<Image>().sprite = "jump_button";
}

// One way to run the suite. The label ends up in the test's name and in the screenshot's file
// name, so it has to suit both.
struct Driver {
    const char* label;
    const char* videoDriver;
    bool needsXvfb;
};

class WindowTest : public testing::TestWithParam<Driver> {
protected:
    void SetUp() override {
        const Driver& d = GetParam();
        if (d.needsXvfb) {
            display_ = std::make_unique<test::VirtualDisplay>();
            if (display_->name().empty()) GTEST_SKIP() << "Xvfb cannot be started here";
            setenv("DISPLAY", display_->name().c_str(), 1);
        }
        // SDL looks these up while the window is being opened, so they must be set first. Together
        // they keep the drawing on the CPU.
        setenv("SDL_VIDEODRIVER", d.videoDriver, 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
        std::string error;
        WindowOptions options;
        options.width = 480;
        options.height = 270;
        options.vsync = false;
        window_ = Window::open(fixture_.engine, options, error);
        if (!window_) GTEST_SKIP() << "no display can be opened: " << error;
        buildScene(fixture_.scene);
    }
    // Runs after a skipped SetUp too, when either pointer may still be null. The window goes first
    // because under X11 it is a client of the server that display_ stops.
    void TearDown() override {
        window_.reset();
        display_.reset();
    }
    // Declared first so that it is destroyed last: the window was opened on this fixture's engine.
    test::RenderFixture fixture_;
    std::unique_ptr<test::VirtualDisplay> display_;
    std::unique_ptr<Window> window_;
};

TEST_P(WindowTest, ARenderedFrameShowsTheWorldAndTheInterface) {
    window_->pollEvents();
    window_->draw();
    int w = 0, h = 0;
    std::vector<std::uint8_t> px = window_->readPixels(w, h);
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 270);
    std::set<std::uint32_t> colours;
    // Four bytes a pixel, red first. The fourth is left out, so a difference in alpha alone does
    // not count as another colour.
    for (std::size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "a blank or single-coloured frame";
    // Ground, obstacle and coin. The tiled ground counts once however many tiles it takes, and the
    // canvas's text and image are not counted.
    EXPECT_EQ(window_->renderer().spritesDrawn(), 3);
    // The rows read back start at the top, while the checks count y from the bottom: y 200 in a
    // frame 270 high is row 69.
    auto at = [&](int x, int yUp) { return &px[(static_cast<std::size_t>(h - 1 - yUp) * w + x) * 4]; };
    const std::uint8_t* sky = at(5, 200);
    Color back = Camera::main(fixture_.engine)->backgroundColor;
    EXPECT_NEAR(sky[2], back.b * 255, 2) << "the camera's background fills the empty sky";
    // The camera shows 3 units above and below its centre, so 270 rows make 45 pixels a unit. The
    // ground spans y -2.5 to -1.5, about rows 22 to 67 from the bottom, and row 30 lies inside it.
    const std::uint8_t* soil = at(240, 30);
    EXPECT_GT(soil[0], soil[2]) << "brown ground along the bottom";
    int yellow = 0;  // the label's glyphs near the top
    // The label's colour is about 255, 230, 51. The bounds are looser, so glyph edges blended a
    // little with the sky still count.
    for (int x = 100; x < 380; ++x)
        for (int y = 215; y < 260; ++y)
            if (at(x, y)[0] > 200 && at(x, y)[1] > 180 && at(x, y)[2] < 120) ++yellow;
    EXPECT_GT(yellow, 100) << "the text label is drawn";
    // Set ZH_KEEP_FRAME to a file path to keep the frame for looking at.
    if (const char* keep = std::getenv("ZH_KEEP_FRAME")) window_->screenshot(keep);
}

// Once the pictures, labels and copies of a scene are made, a frame where nothing changed lays
// nothing out and makes no texture; a changed label makes one texture and no layout, a moved
// rectangle one layout and no texture. Drawn through the renderer, a frame that stayed the same
// for two frames is a copy of the kept one; drawn straight into the window's surface, a frame
// like the one before is not drawn at all. Either way it shows the same pixels as when drawn.
TEST_P(WindowTest, AFrameWithNothingChangedLaysOutNothingAndMakesNoTexture) {
    GameObject& label = *fixture_.scene.find("Canvas/Label");
    // layouts and textures are the growth expected from this one frame. Which of the two copied
    // flags applies depends on whether the renderer draws directly.
    struct Step {
        const char* change;
        std::function<void()> make;
        std::size_t layouts, textures;
        bool copiedKept, copiedDirect;
    };
    // The order matters, as each step starts from the frame the one before left. That is why
    // "nothing again" and "still nothing" differ when drawing through the renderer.
    const Step steps[] = {
        {"nothing", [] {}, 0, 0, true, true},
        {"a label's text", [&] { label.get<Text>()->setText("Zonehop 0:42.8"); }, 0, 1, false, false},
        {"nothing again", [] {}, 0, 0, false, true},
        {"still nothing", [] {}, 0, 0, true, true},
        {"the window told its size changed: its surface may be new", [] {
             SDL_Event resized{};
             resized.type = SDL_WINDOWEVENT;
             resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
             SDL_PushEvent(&resized);
         }, 0, 0, false, false},
        {"a rectangle's position", [&] { label.get<RectTransform>()->anchoredPosition.y -= 40; }, 1, 0, false, false},
    };
    // The first step already expects a reused frame and no new texture, so the setup work has to
    // be over by then.
    for (int i = 0; i < 3; ++i) window_->frame();  // pictures, labels and copies made
    UiSystem& ui = fixture_.engine.ui();
    std::vector<std::uint8_t> before;
    for (const Step& s : steps) {
        // Both counters are running totals, so they are read before the change and only their
        // growth is compared.
        std::size_t layouts = ui.layoutPasses(), textures = window_->renderer().texturesMade();
        s.make();
        window_->frame();
        bool copied = window_->renderer().drawsDirectly() ? s.copiedDirect : s.copiedKept;
        EXPECT_EQ(ui.layoutPasses() - layouts, s.layouts) << s.change;
        EXPECT_EQ(window_->renderer().texturesMade() - textures, s.textures) << s.change;
        EXPECT_EQ(window_->renderer().lastFrameReused(), copied) << s.change;
        int w = 0, h = 0;
        std::vector<std::uint8_t> pixels = window_->readPixels(w, h);
        // The first step has no earlier pixels to compare with.
        if (copied && !before.empty()) {
            EXPECT_TRUE(pixels == before) << s.change;
        }
        before = std::move(pixels);
    }
}

TEST_P(WindowTest, AScreenshotIsAPngOfTheFrame) {
    // No draw() comes first, so screenshot() has to give a picture of the window's size without
    // one. Only the size is checked.
    window_->pollEvents();
    // The label and the process id keep test programs running side by side from writing the same
    // file.
    auto path = std::filesystem::temp_directory_path() / fmt::format("zh_shot_{}_{}.png", GetParam().label, getpid());
    ASSERT_TRUE(window_->screenshot(path.string()));
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 480);
    EXPECT_EQ(loaded->h, 270);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
    EXPECT_FALSE(window_->screenshot("/nonexistent-dir/shot.png"));
}

TEST_P(WindowTest, TheScreenFollowsTheWindowAndAppliesAChosenSize) {
    window_->pollEvents();
    Screen& screen = fixture_.engine.screen();
    EXPECT_EQ(screen.width, 480);
    EXPECT_EQ(screen.height, 270);
    EXPECT_EQ(fixture_.engine.input().screenWidth(), 480);
    if (GetParam().needsXvfb) {
        ASSERT_FALSE(screenResolutions().empty()) << "the display's modes are listed";
        // The refresh rate is taken from the entry itself, so only the width and height are really
        // compared, with the size VirtualDisplay asks Xvfb for.
        EXPECT_EQ(screenResolutions().front(), (Resolution{1280, 720, screenResolutions().front().refreshRate}));
    }
    screen.width = 640;
    screen.height = 360;
    screen.qualityLevel = 2;
    for (int i = 0; i < 50 && screen.width != 640; ++i) {
        window_->pollEvents();
        SDL_Delay(10);
    }
    if (screen.width == 480) GTEST_SKIP() << "this video driver keeps its window size";
    EXPECT_EQ(screen.width, 640);
    EXPECT_EQ(screen.height, 360);
    EXPECT_EQ(screen.qualityLevel, 2) << "kept through the window's change";
}

// GoogleTest accepts only letters, digits and underscores in the labels, and no label twice.
const Driver drivers[] = {{"x11", "x11", true}, {"offscreen", "offscreen", false}};
INSTANTIATE_TEST_SUITE_P(Drivers, WindowTest, testing::ValuesIn(drivers),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace zh
