// A child process submits scores, queues them for the online services and sends events in a loop,
// now and then taking delivered scores out of the queue, and is killed with SIGKILL at random
// moments: during its opens, its backups, its writes. After every kill each file opens without a
// word, holds every score and event that returned, the queue holds exactly what was queued and not
// taken out, and every analytics line is one whole event.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/services/outbox.h"
#include "tests/support/kill_child.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

constexpr int kills = 40;
const std::string level1Board = "leaderboardlevel1besttime";

// The child: continues from the number of scores kept, then submits score n, queues it in the
// outbox and sends the event with level_index n, reporting n after all three returned. After every
// fourth n it takes the scores up to n - 2 out of the queue, as a delivery does, and reports -(n - 2).
// It never returns. (A kill in between leaves score n without the rest; the next child goes on from n.)
[[noreturn]] void submitForever(const std::filesystem::path& dir, int reportFd) {
    log().setEcho(false);
    LocalLeaderboardService leaderboard(dir);
    LocalAnalyticsService analytics(dir);
    std::string error;
    auto outbox = Outbox::open(dir / Outbox::fileName, error);
    if (!leaderboard.ready() || !outbox) _exit(2);
    auto n = static_cast<std::int32_t>(leaderboard.submissionCount(level1Board));
    auto report = [reportFd](std::int32_t value) {
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    };
    for (;;) {
        ++n;
        leaderboard.submit(level1Board, n);
        std::vector<OutboxEntry> queued(1);
        queued[0].board = level1Board;
        queued[0].score = n;
        queued[0].key = std::to_string(n);
        if (!outbox->add(queued)) _exit(5);
        analytics.event("level_start", {{"level_index", n}});
        if (analytics.eventsWritten() == 0) _exit(3);
        report(n);
        if (n % 4 != 0) continue;
        std::vector<std::int64_t> delivered;
        for (const OutboxEntry& e : outbox->oldest(100000))
            if (e.score <= n - 2) delivered.push_back(e.id);
        if (!outbox->remove(delivered)) _exit(6);
        report(-(n - 2));
    }
}

// What the child reported over all rounds, and what the outbox must hold after a kill.
struct Queued {
    std::set<std::int64_t> returned;  // every n whose score, queue entry and event returned
    std::set<std::int64_t> inFlight;  // the n after the last returned one of each round
    std::int64_t takenOut = 0;        // the highest returned removal: everything up to it is gone
    std::int64_t mayBeTakenOut = 0;   // a removal in flight at the kill reaches up to here

    void add(const std::vector<std::int32_t>& reported, std::int32_t lastScore) {
        for (std::int32_t r : reported) {
            if (r > 0) returned.insert(r);
            else takenOut = std::max<std::int64_t>(takenOut, -r);
        }
        inFlight.insert(lastScore + 1);
        bool removalNext = !reported.empty() && reported.back() > 0 && reported.back() % 4 == 0;
        mayBeTakenOut = removalNext ? reported.back() - 2 : takenOut;
    }

    // Empty when `found` (the scores in the outbox, in queue order) is what may be there. A removal
    // found done counts as returned from then on.
    std::string check(const std::vector<std::int64_t>& found) {
        if (!std::is_sorted(found.begin(), found.end()) || std::adjacent_find(found.begin(), found.end()) != found.end())
            return "the queue is out of order or holds a score twice";
        for (std::int64_t s : found) {
            if (s <= takenOut) return fmt::format("{} was taken out and came back", s);
            if (!returned.count(s) && !inFlight.count(s)) return fmt::format("{} was never queued", s);
        }
        std::set<std::int64_t> present(found.begin(), found.end());
        // The removal in flight took all of its scores or none.
        bool inFlightRemovalDone = !found.empty() && found.front() > mayBeTakenOut;
        for (std::int64_t s : returned)
            if (s > (inFlightRemovalDone ? mayBeTakenOut : takenOut) && !present.count(s))
                return fmt::format("{} returned and is not queued", s);
        if (inFlightRemovalDone) takenOut = mayBeTakenOut;
        return {};
    }
};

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
    Queued queued;
    for (int round = 0; round < kills; ++round) {
        bool amongWrites = round % 2 == 1;
        auto r = testing_support::killAtRandom([&](int fd) { submitForever(folder.path, fd); }, amongWrites,
                                               std::chrono::microseconds(amongWrites ? 4000 : 30000), random);
        ASSERT_TRUE(r.killed) << "the child stopped by itself with " << r.exitCode;
        ASSERT_TRUE(!amongWrites || !r.reported.empty()) << "round " << round << ": nothing returned";
        std::int32_t last = acknowledged;
        for (std::int32_t n : r.reported)
            if (n > 0) {
                allReturned.push_back(n);
                last = n;
            }
        if (last != acknowledged) ++roundsWithWrites;
        queued.add(r.reported, last);

        log().setEcho(false);
        LocalLeaderboardService leaderboard(folder.path);
        log().setEcho(true);
        ASSERT_TRUE(leaderboard.ready()) << "round " << round;
        ASSERT_EQ(leaderboard.playerMessage(), "") << "round " << round;
        std::int64_t kept = leaderboard.submissionCount(level1Board);
        // The score in flight may have committed before the kill; none that returned is missing.
        ASSERT_TRUE(kept == last || kept == last + 1) << "round " << round << ": " << kept << " kept, " << last << " returned";
        // An event in flight may be missing (its score then is not acknowledged either); every
        // acknowledged one is there, in order, and no line is torn.
        std::vector<std::int64_t> events = eventsIn(folder / LocalAnalyticsService::fileName);
        ASSERT_TRUE(std::is_sorted(events.begin(), events.end())) << "round " << round;
        ASSERT_TRUE(events.empty() || events.back() <= kept) << "round " << round << ": an event without its score";
        for (std::int64_t n : allReturned)
            ASSERT_TRUE(std::binary_search(events.begin(), events.end(), n)) << "round " << round << ": event " << n << " lost";
        std::string error;
        log().setEcho(false);
        auto outbox = Outbox::open(folder / Outbox::fileName, error);
        log().setEcho(true);
        ASSERT_TRUE(outbox) << "round " << round << ": " << error;
        ASSERT_EQ(outbox->playerMessage(), "") << "round " << round;
        std::vector<std::int64_t> inQueue;
        for (const OutboxEntry& e : outbox->oldest(100000)) inQueue.push_back(e.score);
        ASSERT_EQ(queued.check(inQueue), "") << "round " << round;
        acknowledged = static_cast<std::int32_t>(kept);
    }
    std::printf("%d kills, %d after acknowledged writes; %d scores kept\n", kills, roundsWithWrites, acknowledged);
    EXPECT_GE(roundsWithWrites, kills / 2);
}

}  // namespace
}  // namespace zh
