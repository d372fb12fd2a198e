/*
 * Draws small scenes and interfaces into an in-memory surface and checks the resulting pixels,
 * along with counters for sprites drawn, labels composed and glyphs held. The fixtures build on
 * each other: one adds sprites and pixel reading, one puts a folder of pictures behind the
 * renderer, and one adds a canvas with widgets. Each draw overwrites the same surface, so frames
 * that are compared later are copied first. Tests that need text are skipped when the fonts are
 * absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "platform/render/png.h"
#include "platform/render/render.h"
#include "platform/render/renderer.h"
#include "platform/render/utf8.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_system.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render_fixture.h"

// libdbus, which SDL opens for desktop services, keeps one allocation for the whole process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace zh {
namespace {

// The art directory is passed on because the renderer is made in the base constructor and gets its
// folder there.
struct RendererTest : testing::Test, test::SoftwareScreen {
    explicit RendererTest(std::string artDirectory = "") : SoftwareScreen(std::move(artDirectory)) {}
    // Adds a white sprite of 4 x 4 world units, which is 40 x 40 pixels on this screen. At the
    // origin it covers the centre pixel (100, 50).
    SpriteRenderer& square(const char* name, Color tint, int order, Vec3 at = {}) {
        GameObject& o = scene.create(name);
        o.transform().setPosition(at);
        auto& s = o.add<SpriteRenderer>();
        s.sprite = "ui_white";
        s.size = {4, 4};
        s.color = tint;
        s.sortingOrder = order;
        return s;
    }
    // Draws a whole new frame and returns a pointer into the live surface, not a copy. The next
    // draw changes what an earlier pointer shows, so values are checked before calling this again.
    const std::uint8_t* pixel(int x, int yUp) {
        renderer->draw(engine);
        return at(x, yUp);
    }
};

TEST_F(RendererTest, HigherSortingOrdersDrawOverLowerAndTiesKeepCreationOrder) {
    struct Case {
        int redOrder, blueOrder;
        bool redOnTop;
    };
    // In the tie at 3, blue is created second and must cover red. The negative pair shows that
    // orders are compared as signed numbers: -5 lies over -6.
    for (Case c : {Case{1, 0, true}, Case{0, 1, false}, Case{-5, -6, true}, Case{3, 3, false}}) {
        // Each case gets a scene of its own that ends with the loop body, so squares of earlier
        // cases don't cover the pixel under test.
        Scene local(engine, "Local");
        GameObject& red = local.create("red");
        GameObject& blue = local.create("blue");
        for (auto [object, tint, order] : {std::tuple{&red, Color{1, 0, 0, 1}, c.redOrder},
                                           std::tuple{&blue, Color{0, 0, 1, 1}, c.blueOrder}}) {
            auto& s = object->add<SpriteRenderer>();
            s.sprite = "ui_white";
            s.size = {4, 4};
            s.color = tint;
            s.sortingOrder = order;
        }
        const std::uint8_t* p = pixel(100, 50);
        EXPECT_EQ(p[0] > 200, c.redOnTop) << c.redOrder << " vs " << c.blueOrder;
        EXPECT_EQ(p[2] > 200, !c.redOnTop) << c.redOrder << " vs " << c.blueOrder;
    }
}

TEST_F(RendererTest, TintHiddenObjectsAndTheCameraPosition) {
    SpriteRenderer& s = square("a", {0.5f, 1, 0, 1}, 0, {3, 2, 0});
    // The square's centre (3, 2) lies 30 pixels right of and 20 above the middle of the screen.
    // White times a red tint of 0.5 is 127.5, hence the tolerance.
    const std::uint8_t* p = pixel(130, 70);
    EXPECT_NEAR(p[0], 128, 2);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
    EXPECT_EQ(renderer->spritesDrawn(), 1);
    camera->transform().setPosition({3, 2, -10});  // the square now sits at the centre
    EXPECT_EQ(pixel(100, 50)[1], 255);
    s.gameObject().setActive(false);
    EXPECT_EQ(pixel(100, 50)[1], 0);
    EXPECT_EQ(renderer->spritesDrawn(), 0);
    camera->gameObject().setActive(false);
    pixel(0, 0);
    EXPECT_EQ(renderer->spritesDrawn(), 0) << "no camera, no world";
}

TEST_F(RendererTest, ASeeThroughTintBlendsEvenOnAnOpaqueSprite) {
    square("under", {0, 0, 1, 1}, 0);
    square("over", {1, 0, 0, 0.5f}, 1);  // opaque pictures skip blending, but not when tinted so
    const std::uint8_t* p = pixel(100, 50);
    // Half of the red over full blue leaves about 128 red and 127 blue. Without blending, the red
    // would be 255 and the blue 0.
    EXPECT_NEAR(p[0], 128, 3);
    EXPECT_NEAR(p[2], 127, 3);
}

TEST_F(RendererTest, SpritesThatMeetLeaveNoSeamAtAnyOffset) {
    // A tile is 11.3 pixels wide, so its edges fall between pixels, and each offset moves them to
    // other fractions: 0.05 units is half a pixel.
    for (float offset : {0.0f, 0.013f, 0.05f, 0.071f}) {
        Scene local(engine, "Row");
        for (int i = 0; i < 12; ++i) {
            GameObject& tile = local.create("tile");
            tile.transform().setPosition({-6.6f + i * 1.13f + offset, 0, 0});
            auto& s = tile.add<SpriteRenderer>();
            s.sprite = "ui_white";
            s.size = {1.13f, 1.13f};
        }
        for (int frame = 0; frame < 3; ++frame) {  // the later frames draw from scaled copies
            pixel(0, 0);
            // The twelve tiles reach from about x 28 to x 164 at offset 0, so this range stays
            // inside the row and a pixel that isn't white is a seam.
            for (int x = 35; x < 160; ++x)
                ASSERT_EQ(pixel(x, 50)[0], 255) << "a gap at x " << x << ", offset " << offset << ", frame " << frame;
        }
    }
}

TEST_F(RendererTest, ANegativeScaleOrFlipMirrorsTheSprite) {
    GameObject& o = scene.create("Arrow");
    auto& s = o.add<SpriteRenderer>();
    // A picture that differs from its mirror image is needed here: with a symmetric one, a flip
    // that did nothing would pass.
    s.sprite = "icon_next";
    s.size = {4, 4};
    // Returns a copy of the surface, because the frames are compared after later draws have
    // overwritten it.
    auto frame = [&] {
        pixel(0, 0);
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return std::vector<std::uint8_t>(bytes, bytes + surface->pitch * height);
    };
    // Swaps column x with column 199 - x and keeps the four bytes of a pixel in order. This equals
    // mirroring the sprite itself only because the sprite stands at the middle of the screen.
    auto mirrored = [&](const std::vector<std::uint8_t>& f) {
        std::vector<std::uint8_t> m(f.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < 4; ++k)
                    m[y * surface->pitch + x * 4 + k] = f[y * surface->pitch + (width - 1 - x) * 4 + k];
        return m;
    };
    // Counts bytes, not pixels, that differ by more than 40, so slight differences in edge shading
    // don't count.
    auto differs = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size(); ++i) n += std::abs(a[i] - b[i]) > 40;
        return n;
    };
    std::vector<std::uint8_t> facingRight = frame();
    struct Case {
        float scaleX;
        bool flipX;
        bool mirroredExpected;
    };
    // A negative scale and a flip together cancel out, so the third case must look like the
    // unflipped arrow.
    for (Case c : {Case{-1, false, true}, Case{1, true, true}, Case{-1, true, false}, Case{2.5f, false, false}}) {
        o.transform().setLocalScale({c.scaleX, 1, 1});
        s.flipX = c.flipX;
        std::vector<std::uint8_t> f = frame();
        if (c.scaleX == 2.5f) continue;  // only drawn bigger: nothing to compare pixel for pixel
        // Compares with both the expected frame and its opposite: the first allows under 60
        // differing bytes, the second asks for more than 200, so a blank frame can't pass.
        EXPECT_LT(differs(f, c.mirroredExpected ? mirrored(facingRight) : facingRight), 60u)
            << c.scaleX << " " << c.flipX;
        EXPECT_GT(differs(f, c.mirroredExpected ? facingRight : mirrored(facingRight)), 200u)
            << "the arrow is not symmetric, so a mirror shows";
    }
}

TEST_F(RendererTest, ALabelIsRenderedAgainOnlyWhenItsTextChanges) {
    if (!renderer->text().ready()) GTEST_SKIP() << "no DejaVu fonts installed";
    GameObject& canvas = scene.create("Canvas");
    canvas.add<Canvas>();
    GameObject& label = scene.create("Label", &canvas);
    label.add<RectTransform>().sizeDelta = {1600, 400};
    Text& text = label.add<Text>();
    text.setText("Coins 12");
    text.fontSize = 200;
    struct Step {
        const char* text;
        Color colour;
        std::size_t renders;
    };
    // The expected counts are running totals: setting the same text again or changing only the
    // colour leaves the total at 1, and the new text raises it to 2.
    const Step steps[] = {{"Coins 12", {1, 1, 1, 1}, 1},
                          {"Coins 12", {1, 1, 1, 1}, 1},
                          {"Coins 12", {1, 0, 0, 1}, 1},  // colour is applied when drawing
                          {"Coins 13", {1, 0, 0, 1}, 2}};
    for (const Step& s : steps) {
        text.setText(s.text);
        text.setColor(s.colour);
        const std::uint8_t* p = pixel(100, 50);
        (void)p;
        EXPECT_EQ(renderer->text().labelRenders(), s.renders) << s.text;
    }
    std::size_t glyphs = renderer->text().glyphCount();
    // The 1 was already needed for "Coins 12" and the 3 for "Coins 13", so this also shows that
    // glyphs of earlier texts are kept.
    text.setText("Coins 31");  // the same characters: no new glyphs
    pixel(0, 0);
    EXPECT_EQ(renderer->text().glyphCount(), glyphs);
    int red = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto* q = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            // Adds 1 for each pixel with strong red and little green. White text would fail the
            // green test and the black background the red one.
            red += q[0] > 200 && q[1] < 60;
        }
    EXPECT_GT(red, 30) << "the red text shows";
}

// The labels of a frame that need fonts of new sizes are composed side by side ahead of it, or
// ahead of the renderer on another thread: the frame shows what labels composed one at a time
// show, and each label is composed once.
TEST_F(RendererTest, LabelsComposedAheadShowWhatLabelsComposedOneByOneShow) {
    if (!renderer->text().ready()) GTEST_SKIP() << "no DejaVu fonts installed";
    GameObject& canvas = scene.create("Canvas");
    canvas.add<Canvas>().referenceResolution = {width, height};  // reference pixels are screen pixels
    struct Label {
        const char* words;
        float size;
        bool bold;
        Vec2 at;
    };
    // Each size differs, so each label needs a font of its own. The 90 x 45 boxes around these
    // centres don't overlap, so no label hides another.
    const Label labels[] = {{"Jump", 30, true, {-50, 25}},
                            {"Gravity zones", 18, false, {45, 25}},
                            {"Coins 12", 24, false, {-50, -25}},
                            {"Words that wrap", 14, true, {45, -25}}};
    std::vector<Text*> texts;
    for (const Label& l : labels) {
        GameObject& o = scene.create(l.words, &canvas);
        auto& rect = o.add<RectTransform>();
        rect.sizeDelta = {90, 45};
        rect.anchoredPosition = l.at;
        Text& text = o.add<Text>();
        text.fontSize = l.size;
        text.bold = l.bold;
        texts.push_back(&text);
    }
    auto frame = [&] {
        renderer->draw(engine);
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return std::vector<std::uint8_t>(bytes, bytes + surface->pitch * height);
    };
    // A new renderer meets every label's size in its first frame (blank labels open their fonts),
    // then the words one label a frame: composed alone.
    auto oneByOne = [&](const std::vector<std::string>& words) {
        // A new renderer starts with no composed labels and a count of zero. The SDL renderer and
        // its surface stay the same, so its frames can be compared with earlier ones.
        renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{});
        for (Text* t : texts) t->setText("");
        frame();
        std::vector<std::uint8_t> shown;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            texts[i]->setText(words[i]);
            // Only the last frame is returned, as it is the first one to show all four labels.
            shown = frame();
        }
        return shown;
    };
    auto ahead = [&](const std::vector<std::string>& words) {
        renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{});
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setText(words[i]);
        std::vector<std::uint8_t> shown = frame();
        // All four labels are composed by the end of the first frame, and the second frame must
        // not add to the count.
        EXPECT_EQ(renderer->text().labelRenders(), texts.size());
        frame();
        EXPECT_EQ(renderer->text().labelRenders(), texts.size()) << "composed once";
        return shown;
    };
    // Composed on another thread by a text renderer of its own (the first screen's labels while
    // the window opens) and taken over: shown without composing again, and the faces taken over
    // still render new glyphs once the one that opened them is gone.
    auto adopted = [&](const std::vector<std::string>& words) {
        renderer = std::make_unique<Renderer>(sdlRenderer.get(), RendererOptions{});
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setText(words[i]);
        // The requests are gathered before any frame shows these words, so the layout is run by
        // hand first.
        engine.ui().layout();
        std::vector<LabelRequest> requests;
        Renderer::shownLabels(engine.ui(), requests);
        {
            // Given no SDL renderer, since this one only composes labels and never draws them.
            TextRenderer elsewhere(nullptr, RendererOptions{}.fontDirectory);
            // Joined at once, so the composing has ended before adopt() takes the results and two
            // threads never use this object together.
            std::thread([&] { elsewhere.prepare(requests); }).join();
            renderer->text().adopt(elsewhere);
        }
        std::vector<std::uint8_t> shown = frame();
        EXPECT_EQ(renderer->text().labelRenders(), texts.size()) << "composed once, ahead";
        // None of these letters occur in "Jump", so this size and weight needs new glyphs from a
        // face that was taken over. Putting the old word back must then give the same frame as
        // before.
        texts[0]->setText("Zigzag");
        frame();
        texts[0]->setText(words[0]);
        EXPECT_EQ(frame(), shown);
        return shown;
    };
    std::vector<std::string> words;
    for (const Label& l : labels) words.push_back(l.words);
    std::vector<std::uint8_t> first = ahead(words);
    EXPECT_EQ(first, oneByOne(words));
    // The three ways must agree byte for byte, not just roughly.
    EXPECT_EQ(adopted(words), first);
    // New words at new sizes in a renderer that showed the old ones are composed ahead too.
    words[0] = "Run";
    // The first label changes both word and size, the second only its size, and the other two stay
    // as they are, hence two more renders below.
    texts[0]->fontSize = 26;
    texts[1]->fontSize = 20;
    for (std::size_t i = 0; i < texts.size(); ++i) texts[i]->setText(words[i]);
    // Measured as a difference, because the renderer left by adopted() has already composed
    // labels, "Zigzag" among them.
    std::size_t before = renderer->text().labelRenders();
    std::vector<std::uint8_t> changed = frame();
    EXPECT_EQ(renderer->text().labelRenders(), before + 2);
    EXPECT_NE(changed, first);
    // Comes last because oneByOne() replaces the renderer, and with it the count checked above.
    EXPECT_EQ(changed, oneByOne(words));
}

TEST(Utf8, BrokenSequencesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    // C0 AF is an overlong form of a slash and ED A0 80 a surrogate; each becomes a single
    // replacement character. In E2 28 A1 the broken lead byte must not swallow the bracket after
    // it, and the stray A1 then gives a second replacement.
    const Case cases[] = {
        {"a\xC3\xA4z", U"a\u00e4z"},          {"\xE2\x82\xAC", U"\u20ac"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},  {"\xC3", U"\uFFFD"},
        {"\xC0\xAF", U"\uFFFD"},        {"\xED\xA0\x80", U"\uFFFD"},
        {"\xE2\x28\xA1", U"\uFFFD(\uFFFD"},   {"\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        std::u32string got;
        // The loop has no step of its own: nextCodePoint moves the position on, and must do so
        // even for a broken byte, or the loop would not end.
        for (std::size_t at = 0; at < c.text.size();) got += nextCodePoint(c.text, at);
        EXPECT_EQ(got, c.expected) << c.text;
    }
}

struct ArtFolderTest : RendererTest {
    // Static because it runs to make the base constructor's argument, before any part of the
    // fixture exists. It writes two valid 4 x 4 pictures and one file that is a PNG only by name.
    static std::string folder() {
        auto dir = std::filesystem::temp_directory_path() / ("zh_art_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::vector<std::uint8_t> magenta(4 * 4 * 4);
        // Sets red, blue and alpha of each pixel and leaves green at 0, which gives opaque
        // magenta.
        for (std::size_t i = 0; i < magenta.size(); i += 4) magenta[i] = magenta[i + 2] = magenta[i + 3] = 255;
        writePng((dir / "coin_spin0.png").string(), 4, 4, magenta);
        writePng((dir / "extra_picture.png").string(), 4, 4, magenta);
        std::ofstream((dir / "orbiter.png").string()) << "not a png";
        return dir.string();
    }
    ArtFolderTest() : RendererTest(folder()) {}
    ~ArtFolderTest() override {
        // The renderer was given this folder, so it is destroyed before the folder is deleted.
        renderer.reset();
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("zh_art_" + std::to_string(::getpid())));
    }
};

TEST_F(ArtFolderTest, APngOfTheSameNameReplacesTheDrawnSpriteAtItsWorldSize) {
    const SpriteTexture* coin = renderer->textures().get("coin_spin0");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->width, 4) << "the file, not the drawing";
    EXPECT_FLOAT_EQ(coin->worldSize.x, 0.5f) << "the drawn coin's size in the world";
    const SpriteTexture* extra = renderer->textures().get("extra_picture");
    ASSERT_NE(extra, nullptr);
    // No drawn sprite has this name, so the size comes from the file: 4 pixels / 100 = 0.04 units.
    EXPECT_FLOAT_EQ(extra->worldSize.x, 0.04f) << "100 pixels per unit for a new picture";
    const SpriteTexture* broken = renderer->textures().get("orbiter");
    ASSERT_NE(broken, nullptr) << "an unreadable file falls back to the drawing";
    EXPECT_GT(broken->width, 4);
    EXPECT_EQ(renderer->textures().get("no_such_sprite"), nullptr);
    // Separators, dots, spaces and an empty name are refused, so a sprite name can't lead to a
    // file outside the art folder.
    for (const char* name : {"../coin_spin0", "a/b", "", "coin spin", "..", "x.png"})
        EXPECT_FALSE(TextureCache::plainName(name)) << name;
    EXPECT_TRUE(TextureCache::plainName("Level-1_flag"));
}

}  // namespace
}  // namespace zh

namespace zh {
namespace {

// The canvas object is made once the base fixture, and so the scene, exists. The constructor then
// adds the Canvas component before a test can create widgets under it.
struct InterfaceTest : RendererTest {
    GameObject& canvas = scene.create("Canvas");
    InterfaceTest() { canvas.add<Canvas>(); }
    // Creates a child of the canvas with its size in the canvas's reference units, not in screen
    // pixels. A widget created later is drawn over earlier ones.
    GameObject& widget(const char* name, Vec2 size) {
        GameObject& o = scene.create(name, &canvas);
        o.add<RectTransform>().sizeDelta = size;
        return o;
    }
};

TEST_F(InterfaceTest, AButtonsImageShowsItsNormalPressedAndDisabledLooks) {
    GameObject& o = widget("Button", {800, 400});  // 83 x 42 pixels in the middle of the 200 x 100 screen
    o.add<Image>().sprite = "ui_white";
    Button& button = o.add<Button>();
    button.normalColor = {1, 1, 1, 1};
    button.pressedColor = {1, 0, 0, 1};
    button.disabledColor = {0, 0, 1, 1};
    struct Case {
        const char* look;
        bool interactable, fingerDown;
        std::uint8_t r, g, b;
    };
    const Case cases[] = {{"normal", true, false, 255, 255, 255},
                          {"pressed", true, true, 255, 0, 0},
                          {"disabled", false, false, 0, 0, 255}};
    for (const Case& c : cases) {
        button.interactable = c.interactable;
        if (c.fingerDown) engine.input().touchDown(1, {100, 50});
        // The button takes its state from the input here, so this has to run between the touch and
        // the drawing.
        engine.ui().process(engine.input());
        const std::uint8_t* p = pixel(100, 50);
        EXPECT_EQ(p[0], c.r) << c.look;
        EXPECT_EQ(p[1], c.g) << c.look;
        EXPECT_EQ(p[2], c.b) << c.look;
        // Lifts the finger and processes the interface once more, so the next case doesn't begin
        // with a held button. This also runs for the cases without a touch.
        engine.input().touchUp(1);
        engine.input().endFrame();
        engine.ui().process(engine.input());
        engine.input().endFrame();
    }
}

TEST_F(InterfaceTest, AnOpenDropdownListIsDrawnOverEverything) {
    GameObject& o = widget("Resolutions", {800, 100});
    o.transform().setLocalPosition({0, 300, 0});
    o.add<Image>().color = {0, 0.5f, 0, 1};  // a plain rectangle behind the caption
    Dropdown& dropdown = o.add<Dropdown>();
    dropdown.addOptions({"800x600", "1280x720", "1920x1080"});
    // Fills the whole canvas with black, so light pixels at the list can only come from a list
    // drawn after it.
    GameObject& cover = widget("Cover", {1920, 1080});  // drawn after the dropdown
    cover.add<Image>().color = {0, 0, 0, 1};
    engine.ui().layout();
    dropdown.show();
    // A second layout after show() gives the opened list its place before its rows are measured.
    engine.ui().layout();
    ASSERT_TRUE(dropdown.expanded());
    // Takes the last row in view: with three rows showing from option 0, that is 0 + 3 - 1 = 2.
    Rect row = dropdown.optionRect(dropdown.firstVisibleOption() + dropdown.visibleOptionCount() - 1);
    // An empty rectangle would give a pixel position that means nothing, so the test stops here.
    ASSERT_FALSE(row.empty());
    const std::uint8_t* p = pixel(static_cast<int>(row.min.x) + 2, static_cast<int>(row.center().y));
    EXPECT_GT(p[0], 200) << "the list's light rows lie over the black cover";
    EXPECT_GT(p[2], 200);
}

}  // namespace
}  // namespace zh
