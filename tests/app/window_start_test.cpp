// A session started with its window: the first screen's labels are composed while the window
// opens, and the first frame takes them as they stand.
#include "app/window_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/ui_system.h"
#include "tests/support/temp_folder.h"

namespace zh::app {
namespace {

using Shown = std::vector<std::tuple<const void*, std::string, int, int>>;  // widget, words, size, wrap

Shown shownLabels(Engine& engine) {
    std::vector<LabelRequest> requests;
    Renderer::shownLabels(engine.ui(), requests);
    Shown shown;
    for (const LabelRequest& r : requests) shown.emplace_back(r.widget, std::string(r.text), r.pixelSize, r.wrapWidth);
    std::sort(shown.begin(), shown.end());
    return shown;
}

TEST(WindowStart, TheFirstFrameShowsTheLabelsComposedWhileTheWindowOpened) {
    testing_support::TempFolder data;
    Options options;
    options.dataDir = data.path.string();
    options.contentDir = ZH_SOURCE_DIR "/content";
    options.sound = false;
    // A window whose surface is plain memory: no display, and nothing loaded that outlives it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    GameSession session(options);
    WindowOptions window;
    window.width = 640;
    window.height = 360;
    window.vsync = false;
    WindowStart start = startWithWindow(session, window);
    ASSERT_TRUE(start.started);
    if (!start.window) GTEST_SKIP() << "no display can be opened: " << start.windowError;
    Engine& engine = session.engine();
    TextRenderer& text = start.window->renderer().text();
    Shown ahead = shownLabels(engine);  // as laid out while the window opened
    ASSERT_FALSE(ahead.empty());
    EXPECT_EQ(text.labelRenders(), ahead.size()) << "every label of the first screen, composed before its frame";

    start.window->frame();
    // Only what the first frame itself changed (a first start's gift) is composed in it.
    Shown first = shownLabels(engine), added;
    std::set_difference(first.begin(), first.end(), ahead.begin(), ahead.end(), std::back_inserter(added));
    EXPECT_EQ(text.labelRenders(), ahead.size() + added.size());
    EXPECT_LT(added.size(), ahead.size());
}

}  // namespace
}  // namespace zh::app
