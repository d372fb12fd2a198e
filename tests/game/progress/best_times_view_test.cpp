/*
 * Checks how best times read as text and how the level-select view fills its labels from a
 * leaderboard service. LabelBinder gives the view one text object per object field, so describe
 * has to run before wake. Requests are answered through a queue that is emptied at the start of a
 * frame, which is why the tests run frames between showing the panel and reading labels. One test
 * uses the local service on a temporary folder, the other an in-memory service whose boards can be
 * online or out of reach.
 */
#include "game/progress/best_times_view.h"

#include <gtest/gtest.h>

#include <map>

#include "bind_labels.h"
#include "game/services/leaderboard.h"
#include "platform/services/delivery_queue.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

// The clock of a run finished after 27.70 s showed "00:27.6": the best time must read the same.
TEST(BestTimeText, HundredthsReadAsTheRunClockShowsThem) {
    // The last digit is not the hundredths cut short: 6 reads as .1, 70 as .6, and 98 stays at .9
    // instead of carrying into the seconds. Minutes are not folded into hours, so 600000
    // hundredths (6000 s) read as 100:00.0. A missing or negative score gives the fallback text
    // passed as the second argument.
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
    // The lower score has to win: 2950 hundredths replace 3412 and read as 00:29.5 below.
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
    // Submitted while the panel is hidden, so the new time can only appear if showing the panel
    // asks again. 45000 hundredths are 450 s, or 07:30.0.
    service.submit("leaderboardlevel10besttime", 45000);
    panel.setActive(true);
    world.frames(1);
    EXPECT_EQ(labels.text("Level10BestTime"), "07:30.0");
    EXPECT_EQ(labels.text("Note"), view.offlineNote);
}

// A service that answers with the world's board for some levels and cannot reach it for others.
class WorldBoards : public LeaderboardService {
public:
    std::map<std::string, BoardStanding, std::less<>> boards;  // absent: offline for that board
    void submit(std::string_view, std::int64_t) override {}
    // Never answers, so a view that asked through this call would keep its labels unfilled.
    Subscription requestBest(std::string_view, BestScore) override { return {}; }
    Subscription requestStanding(std::string_view board, int, Standing done) override {
        Subscription request = newRequest();
        BoardStanding answer;
        if (auto it = boards.find(board); it != boards.end()) answer = it->second;
        else answer.playerBest = 4200;  // this device's own best
        // The answer is captured by value and waits for beginFrame, so a later change to boards
        // does not alter an answer already queued. The callback is skipped once the request has
        // expired, which keeps it from running for a requester that has let go.
        queue_.post([alive = request.watch(), done = std::move(done), answer] {
            if (!alive.expired()) done(answer);
        });
        return request;
    }
    void beginFrame(float) override { queue_.deliver(); }

private:
    DeliveryQueue queue_;
};

TEST(BestTimesView, OnlineShowsTheWorldsBestAndALevelsTopTenWithThePlayersPlace) {
    WorldBoards service;
    // A single unreachable board is enough for the offline note, so the online note needs an entry
    // for each level in the table.
    for (const auto& row : levelTable) service.boards[std::string(row.board)].online = true;
    BoardStanding& level3 = service.boards["leaderboardlevel3besttime"];
    level3.top = {{1, "Ann", 2770}, {2, "Bob", 3100}};
    level3.playerRank = 2;
    level3.playerBest = 3100;
    level3.players = 57;
    RunWorld world;
    world.engine.setLeaderboards(&service);
    GameObject& panel = world.object("LevelSelect");
    BestTimesView& view = panel.add<BestTimesView>();
    LabelBinder labels{world.scene()};
    view.describe(labels);
    world.scene().wake(panel);
    world.frames(2);
    EXPECT_EQ(labels.text("Level3BestTime"), "00:27.6");  // the world's best, not the player's
    EXPECT_EQ(labels.text("Level1BestTime"), "-");
    EXPECT_EQ(labels.text("Note"), view.onlineNote);

    // No frame runs between this call and the checks: the panel is filled at once from the
    // standings already received.
    view.ShowTop<3>();
    EXPECT_TRUE(labels.labels["TopPanel"].get()->activeSelf());
    EXPECT_EQ(labels.text("TopTitle"), "Level 3: world top 10");
    EXPECT_EQ(labels.text("TopList"), "1. Ann  00:27.6\n2. Bob  00:31.0");
    EXPECT_EQ(labels.text("TopPlace"), "Your place: 2 of 57 (00:31.0)");
    view.ShowTop<1>();
    EXPECT_EQ(labels.text("TopList"), "-");
    EXPECT_EQ(labels.text("TopPlace"), "You have no time on this board yet");
    view.HideTop();
    EXPECT_FALSE(labels.labels["TopPanel"].get()->activeSelf());

    // One board out of reach: that level shows the device's own best and the note says offline.
    service.boards.erase("leaderboardlevel5besttime");
    panel.setActive(false);
    panel.setActive(true);
    world.frames(1);
    EXPECT_EQ(labels.text("Level5BestTime"), "00:42.0");
    EXPECT_EQ(labels.text("Note"), view.offlineNote);
    view.ShowTop<5>();
    EXPECT_EQ(labels.text("TopTitle"), "Level 5: your best 10 times");
}

}  // namespace
}  // namespace zh::game::testing
