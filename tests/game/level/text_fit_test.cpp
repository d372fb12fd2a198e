// Every label of every scene fits the rectangle it is laid out in, at the window sizes a player
// meets (a small laptop window, 720p, 1080p), hidden panels included: a line that runs out of its
// box hides under the buttons below it or off the panel's edge.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "game/types.h"
#include "platform/content/content_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/platform_types.h"
#include "platform/render/text_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"

namespace zh::game::testing {
namespace {

struct Size {
    int width, height;
};
constexpr Size windowSizes[] = {{800, 450}, {1280, 720}, {1920, 1080}};
constexpr float slack = 2;  // pixels a glyph's edge may spill, as anti-aliasing does

float scaleOf(const Widget& w) {
    Affine m = w.transform().localToWorld();
    float s = std::sqrt(m.c * m.c + m.d * m.d);
    return s > 0 ? s : 1;
}

// "path: 'text' is 812x160 pixels in a 640x150 box at 1280x720" for each label that overflows.
std::vector<std::string> overflows(Engine& engine, TextRenderer& text, Size size) {
    engine.screen().width = size.width;
    engine.screen().height = size.height;
    engine.input().setScreenSize(size.width, size.height);
    engine.ui().layout();
    std::vector<std::string> found;
    for (const Widget* w : engine.ui().widgets()) {
        const auto* label = dynamic_cast<const Text*>(w);
        if (!label || label->drawIndex() < 0 || label->text().empty()) continue;
        Rect box = label->screenRect();
        int pixels = std::max(1, static_cast<int>(std::lround(label->fontSize * scaleOf(*label))));
        int wrap = box.width() > 0 ? static_cast<int>(box.width()) : 0;
        sdl::Surface drawn = text.render(label->text(), pixels, label->bold, wrap);
        if (!drawn) continue;
        if (drawn->w <= box.width() + slack && drawn->h <= box.height() + slack) continue;
        found.push_back(fmt::format("{}: '{}' is {}x{} pixels in a {:.0f}x{:.0f} box at {}x{}", label->gameObject().path(),
                                    label->text(), drawn->w, drawn->h, box.width(), box.height(), size.width,
                                    size.height));
    }
    return found;
}

TEST(TextFit, EveryLabelOfEverySceneFitsItsBoxAtEveryWindowSize) {
    Registry registry;
    registerPlatformTypes(registry);
    registerGameTypes(registry);
    ContentLibrary content(std::filesystem::path(ZH_SOURCE_DIR) / "content", registry);
    std::string error;
    ASSERT_TRUE(content.open(error)) << error;
    TextRenderer text(nullptr, "/usr/share/fonts/truetype/dejavu");
    ASSERT_TRUE(text.ready());
    for (const std::string& scene : content.buildOrder()) {
        if (!std::filesystem::exists(content.sceneFile(scene))) continue;
        Engine engine{{.sound = false, .seed = 1}};
        content.attach(engine.scenes());
        ASSERT_TRUE(engine.scenes().loadNow(scene)) << engine.scenes().lastError();
        for (Size size : windowSizes)
            for (const std::string& problem : overflows(engine, text, size)) ADD_FAILURE() << scene << ": " << problem;
    }
}

}  // namespace
}  // namespace zh::game::testing
