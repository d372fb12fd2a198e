// A child process submits scores and sends events in a loop and is killed with SIGKILL at random
// moments: during its open, its backups, its writes. After every kill each file opens without a
// word, holds every score and event that returned, and every analytics line is one whole event.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/kill_child.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

constexpr int kills = 40;
const std::string board = "leaderboardlevel1besttime";

// The child: continues from the number of scores kept, then submits score n and sends the event
// with level_index n, reporting each n after both returned. It never returns. (A kill between the
// two leaves score n without its event; the next child goes on from n.)
[[noreturn]] void submitForever(const std::filesystem::path& dir, int reportFd) {
    log().setEcho(false);
    LocalLeaderboardService leaderboard(dir);
    LocalAnalyticsService analytics(dir);
    if (!leaderboard.ready()) _exit(2);
    auto n = static_cast<std::int32_t>(leaderboard.submissionCount(board));
    for (;;) {
        ++n;
        leaderboard.submit(board, n);
        analytics.event("level_start", {{"level_index", n}});
        if (analytics.eventsWritten() == 0) _exit(3);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// The level_index of every line, in order; a line that is not one whole event fails the test.
std::vector<std::int64_t> eventsIn(const std::filesystem::path& file) {
    std::vector<std::int64_t> found;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(event.is_discarded()) << "a torn line: " << line;
        if (!event.is_discarded()) found.push_back(event["values"]["level_index"].get<std::int64_t>());
    }
    return found;
}

// Even rounds kill at any moment after the fork (the open, the backups); odd rounds wait for the
// first acknowledged pair, so kills land among the writes however slow the build is.
TEST(ServicesCrash, EveryKillKeepsWhatReturnedAndLeavesEveryFileReadable) {
    testing_support::TempFolder folder;
    std::mt19937 random(20261223);
    std::int32_t acknowledged = 0;           // scores kept after the previous kill
    std::vector<std::int64_t> allReturned;  // every n whose score and event returned
    int roundsWithWrites = 0;
    for (int round = 0; round < kills; ++round) {
        bool amongWrites = round % 2 == 1;
        auto r = testing_support::killAtRandom([&](int fd) { submitForever(folder.path, fd); }, amongWrites,
                                               std::chrono::microseconds(amongWrites ? 4000 : 30000), random);
        ASSERT_TRUE(r.killed) << "the child stopped by itself with " << r.exitCode;
        ASSERT_TRUE(!amongWrites || !r.reported.empty()) << "round " << round << ": nothing returned";
        allReturned.insert(allReturned.end(), r.reported.begin(), r.reported.end());
        std::int32_t last = r.reported.empty() ? acknowledged : r.reported.back();
        if (last != acknowledged) ++roundsWithWrites;

        log().setEcho(false);
        LocalLeaderboardService leaderboard(folder.path);
        log().setEcho(true);
        ASSERT_TRUE(leaderboard.ready()) << "round " << round;
        ASSERT_EQ(leaderboard.playerMessage(), "") << "round " << round;
        std::int64_t kept = leaderboard.submissionCount(board);
        // The score in flight may have committed before the kill; none that returned is missing.
        ASSERT_TRUE(kept == last || kept == last + 1) << "round " << round << ": " << kept << " kept, " << last << " returned";
        // An event in flight may be missing (its score then is not acknowledged either); every
        // acknowledged one is there, in order, and no line is torn.
        std::vector<std::int64_t> events = eventsIn(folder / LocalAnalyticsService::fileName);
        ASSERT_TRUE(std::is_sorted(events.begin(), events.end())) << "round " << round;
        ASSERT_TRUE(events.empty() || events.back() <= kept) << "round " << round << ": an event without its score";
        for (std::int64_t n : allReturned)
            ASSERT_TRUE(std::binary_search(events.begin(), events.end(), n)) << "round " << round << ": event " << n << " lost";
        acknowledged = static_cast<std::int32_t>(kept);
    }
    std::printf("%d kills, %d after acknowledged writes; %d scores kept\n", kills, roundsWithWrites, acknowledged);
    EXPECT_GE(roundsWithWrites, kills / 2);
}

}  // namespace
}  // namespace zh
