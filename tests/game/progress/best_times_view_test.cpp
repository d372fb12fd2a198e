#include "game/progress/best_times_view.h"

#include <gtest/gtest.h>

#include "bind_labels.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

// The clock of a run finished after 27.70 s showed "00:27.6": the best time must read the same.
TEST(BestTimeText, HundredthsReadAsTheRunClockShowsThem) {
    const std::pair<std::optional<std::int64_t>, const char*> cases[] = {
        {2770, "00:27.6"}, {3100, "00:31.0"}, {6532, "01:05.3"}, {0, "00:00.0"}, {5, "00:00.0"}, {6, "00:00.1"},
        {98, "00:00.9"}, {600000, "100:00.0"}, {std::nullopt, "-"}, {-4, "-"},
    };
    for (auto [score, text] : cases) EXPECT_EQ(bestTimeText(score, "-"), text);
}

TEST(BestTimesView, ShowsEachLevelsBestSubmittedTimeWhenShown) {
    testing_support::TempFolder data;
    LocalLeaderboardService service(data.path);
    service.submit("leaderboardlevel1besttime", 3412);
    service.submit("leaderboardlevel1besttime", 2950);
    RunWorld world;
    world.engine.setLeaderboards(&service);
    GameObject& panel = world.object("LevelSelect");
    BestTimesView& view = panel.add<BestTimesView>();
    LabelBinder labels{world.scene()};
    view.describe(labels);
    world.scene().wake(panel);
    world.frames(1);  // asks at its start; the answers come at the start of the next frame
    EXPECT_EQ(labels.text("Level1BestTime"), "");
    world.frames(1);
    EXPECT_EQ(labels.text("Level1BestTime"), "00:29.5");
    EXPECT_EQ(labels.text("Level10BestTime"), "-");

    panel.setActive(false);
    service.submit("leaderboardlevel10besttime", 45000);
    panel.setActive(true);
    world.frames(1);
    EXPECT_EQ(labels.text("Level10BestTime"), "07:30.0");
}

}  // namespace
}  // namespace zh::game::testing
