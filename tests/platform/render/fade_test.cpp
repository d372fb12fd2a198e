// The fades as drawn: a panel that opens or closes fades over a moment while taps go to what is
// shown now, and the screen fade darkens every pixel alike, whatever the screen's size.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/render.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"
#include "render_fixture.h"

namespace zh {
namespace {

// 600 x 300 pixels, no multiple of any tile side; drawn in the screen format a window has.
struct FadeTest : testing::Test, test::RenderFixture {
    static constexpr int width = 600, height = 300;
    static constexpr float frameSeconds = 1.0f / 60;
    sdl::Surface surface{SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888)};
    sdl::Renderer sdlRenderer{SDL_CreateSoftwareRenderer(surface.get())};
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{});
    GameObject& canvas = scene.create("Canvas");

    FadeTest() {
        engine.input().setScreenSize(width, height);
        GameObject& cam = scene.create("Main Camera");
        cam.setTag("MainCamera");
        cam.add<Camera>().backgroundColor = {0.8f, 0.6f, 0.4f, 1};
        canvas.add<Canvas>();
    }
    // A panel over the whole screen in one colour, with a button over all of it.
    GameObject& panel(const char* name, Color colour, int& clicks) {
        GameObject& o = scene.create(name, &canvas);
        auto& rect = o.add<RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        o.add<Image>().color = colour;
        Button& button = o.add<Button>();
        button.pressedColor = {1, 1, 1, 1};
        button.onClick.add([&clicks] { ++clicks; });
        return o;
    }
    void frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.frame(frameSeconds);
            renderer->draw(engine);
        }
    }
    void tap() {
        engine.input().touchDown(1, {300, 150});
        frame();
        engine.input().touchUp(1);
        frame();
    }
    SDL_Color pixel(int x, int y) const {  // y down, as in the surface
        Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
        SDL_Color c{};
        SDL_GetRGB(value, surface->format, &c.r, &c.g, &c.b);
        return c;
    }
};

TEST_F(FadeTest, APanelFadesInAndOutWhileATapGoesToWhatIsShownNow) {
    int redClicks = 0, greenClicks = 0;
    GameObject& red = panel("Red", {1, 0, 0, 1}, redClicks);
    GameObject& green = panel("Green", {0, 1, 0, 1}, greenClicks);
    green.setActive(false);
    frame();
    EXPECT_EQ(pixel(300, 150).r, 255);  // shown from the scene's first frame, no fade
    EXPECT_EQ(pixel(300, 150).g, 0);

    red.setActive(false);  // turning a page: the red one goes, the green one comes
    green.setActive(true);
    frame();
    SDL_Color mid = pixel(300, 150);
    EXPECT_GT(mid.r, 0) << "the red panel fades out";
    EXPECT_GT(mid.g, 0) << "the green panel is partly there in its first frame";
    EXPECT_LT(mid.g, 255);
    tap();  // during the fade: the green panel takes it, the fading red one takes nothing
    EXPECT_EQ(greenClicks, 1);
    EXPECT_EQ(redClicks, 0);
    frame(static_cast<int>(std::ceil(WidgetFade::inSeconds / frameSeconds)));
    EXPECT_EQ(pixel(300, 150).r, 0);
    EXPECT_EQ(pixel(300, 150).g, 255);

    green.setActive(false);  // closing: the world shows through as it goes
    frame();
    EXPECT_GT(pixel(300, 150).g, 0);
    EXPECT_GT(pixel(300, 150).r, 0);
    frame(static_cast<int>(std::ceil(WidgetFade::outSeconds / frameSeconds)));
    EXPECT_EQ(pixel(300, 150).r, 204);
    EXPECT_EQ(pixel(300, 150).g, 153);
}

TEST_F(FadeTest, TheScreenFadeDarkensEveryPixelAlikeOverTheInterface) {
    int clicks = 0;
    GameObject& box = panel("Box", {1, 1, 1, 1}, clicks);
    box.get<RectTransform>()->anchorMax = {0.5f, 1};  // white on the left half
    frame();
    engine.effects().fadeIn();
    frame();
    float alpha = engine.effects().fadeAlpha();
    ASSERT_GT(alpha, 0.3f);
    struct Spot {
        int x, y;
        float r, g, b;  // unfaded
    };
    const Spot spots[] = {{0, 0, 1, 1, 1},           {280, 299, 1, 1, 1},   {320, 0, 0.8f, 0.6f, 0.4f},
                          {599, 0, 0.8f, 0.6f, 0.4f}, {599, 299, 0.8f, 0.6f, 0.4f}, {450, 150, 0.8f, 0.6f, 0.4f}};
    for (const Spot& s : spots) {
        SDL_Color c = pixel(s.x, s.y);
        EXPECT_NEAR(c.r, s.r * 255 * (1 - alpha), 3) << s.x << "," << s.y;
        EXPECT_NEAR(c.g, s.g * 255 * (1 - alpha), 3) << s.x << "," << s.y;
        EXPECT_NEAR(c.b, s.b * 255 * (1 - alpha), 3) << s.x << "," << s.y;
    }
    frame(static_cast<int>(std::ceil(Effects::fadeSeconds / frameSeconds)));
    EXPECT_EQ(pixel(599, 299).r, 204);
    EXPECT_EQ(pixel(0, 0).r, 255);
}

}  // namespace
}  // namespace zh
