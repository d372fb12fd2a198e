// The game's online client against a real server copy: what is made offline waits in the outbox,
// survives a restart of the game, and reaches the server in order and once.
#include "platform/services/online_client.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>

#include "tests/server/test_server.h"
#include "tests/support/temp_folder.h"

namespace zh::server::test {
namespace {

using testing_support::TempFolder;

const std::string level1Board = "leaderboardlevel1besttime", level2Board = "leaderboardlevel2besttime";

// Collects the client's warnings, under a lock because they may come from another thread than the
// test's. The sink keeps a pointer to this object, so it has to outlive the client; the tests
// declare it first, and it is destroyed last.
struct Warnings {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::function<void(std::string)> sink() {
        return [this](std::string line) {
            std::lock_guard lock(mutex);
            lines.push_back(std::move(line));
        };
    }
};

// Settings with short waits, so that the tests spend little time on retries. The outbox lies in
// the given folder: two clients made with the same folder, one after the other, share what is
// undelivered.
OnlineOptions quick(int port, const TempFolder& data) {
    OnlineOptions o;
    o.url = "http://127.0.0.1:" + std::to_string(port);
    o.outboxFile = data.path / Outbox::fileName;
    o.timeout = std::chrono::milliseconds(1000);
    o.firstRetry = std::chrono::milliseconds(20);
    o.longestRetry = std::chrono::milliseconds(200);
    o.batchSize = 3;  // so that events go in several batches
    return o;
}

// Waits (boundedly) until the client has nothing left to deliver.
bool drained(const OnlineClient& client) {
    // At most 500 waits of 20 ms, about 10 seconds. The count is read again afterwards to tell
    // success from running out of time. A refused entry that was dropped no longer counts as
    // waiting, so drained does not mean that everything was accepted.
    for (int i = 0; i < 500 && client.waiting() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return client.waiting() == 0;
}

std::vector<std::string> streamNames(TestServer& server) {
    const std::string stream = server.keys().eventStream();
    std::vector<std::string> names;
    for (const RedisReply& entry : server.redisCommand(stream, {"XRANGE", stream, "-", "+"}).elements) {
        // Element 1 of a stream entry is a flat list of fields and values. XRANGE goes from oldest
        // to newest, so the names come out in the order of arrival.
        const auto& f = entry.elements[1].elements;
        for (std::size_t i = 0; i + 1 < f.size(); i += 2)
            if (f[i].text == "name") names.push_back(f[i + 1].text);
    }
    return names;
}

TEST(OnlineClient, WhatIsMadeOfflineWaitsAcrossARestartAndArrivesInOrderOnce) {
    TempFolder data;
    int port = 0;
    std::string prefix;
    {
        // Started only to obtain a port and a key prefix. The later server is given both, so the
        // client's address in the first half is the one that comes to life in the second.
        TestServer probe(Backend::single);
        port = probe.port();
        prefix = probe.config().keyPrefix;
    }  // the server is gone: the game is offline
    Warnings warnings;
    {
        OnlineClient client(quick(port, data), warnings.sink());
        client.submitScore(level1Board, 9000);
        // Four events, then a score, then a fifth event: scores and events are mixed to show that
        // one kind does not upset the order of the other. With the first score this makes 7
        // entries.
        for (int i = 1; i <= 4; ++i) client.sendEvent("level_start", {{"level_index", i}});
        client.submitScore(level1Board, 8000);
        client.sendEvent("Level1", {});
        // Waits up to half a second for all 7 to be counted, rather than expecting the count to be
        // complete as soon as the calls return.
        for (int i = 0; i < 50 && client.waiting() < 7; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(client.waiting(), 7);
        EXPECT_FALSE(client.online());
    }  // the game ends before the server comes back
    TestServer server(Backend::single, {}, port, prefix);
    OnlineClient client(quick(port, data), warnings.sink());
    // Nothing was submitted to this client; the 7 come from the outbox file the first one left in
    // the same folder.
    EXPECT_EQ(client.waiting(), 7);
    ASSERT_TRUE(drained(client));
    EXPECT_EQ(client.acknowledged(), 7);
    EXPECT_TRUE(client.online());
    // Batches hold at most 3, so five events need at least two of them, and the order has to hold
    // across batches as well as inside one.
    EXPECT_EQ(streamNames(server), (std::vector<std::string>{"level_start", "level_start", "level_start", "level_start", "Level1"}));
    const std::string times = server.keys().boardTimes(level1Board);
    RedisReply board = server.redisCommand(times, {"ZRANGE", times, "0", "-1", "WITHSCORES"});
    ASSERT_EQ(board.elements.size(), 2u);  // one player, with the better of the two times
    EXPECT_EQ(board.elements[1].text, "8000");
    EXPECT_TRUE(warnings.lines.empty());
    // Nothing more goes out for what was acknowledged.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The pause is five times the first retry delay, which leaves time for a repeated delivery to
    // show itself.
    EXPECT_EQ(streamNames(server).size(), 5u);
}

// A score the server refuses for good is dropped with a warning and does not hold up the rest.
TEST(OnlineClient, ARefusedEntryIsDroppedWithAWarningAndTheRestGoesOn) {
    TestServer server(Backend::cluster);
    TempFolder data;
    Warnings warnings;
    OnlineClient client(quick(server.port(), data), warnings.sink());
    // 0 is below the lowest score the server takes. It goes first on purpose: if a refused entry
    // were kept for another try, the good score behind it would be held up.
    client.submitScore(level2Board, 0);
    client.submitScore(level2Board, 4321);
    ASSERT_TRUE(drained(client));
    // Two entries left the outbox but only one was accepted; a dropped entry is not counted as
    // acknowledged.
    EXPECT_EQ(client.acknowledged(), 1);
    const std::string times = server.keys().boardTimes(level2Board);
    RedisReply board = server.redisCommand(times, {"ZRANGE", times, "0", "-1", "WITHSCORES"});
    ASSERT_EQ(board.elements.size(), 2u);
    EXPECT_EQ(board.elements[1].text, "4321");
    // The client is still alive here and could still call the sink, so the lines are read under
    // the lock.
    std::lock_guard lock(warnings.mutex);
    ASSERT_EQ(warnings.lines.size(), 1u);
    EXPECT_NE(warnings.lines[0].find("refused the score 0"), std::string::npos) << warnings.lines[0];
}

TEST(OnlineClient, FetchesTheWorldStandingOrNoneWhenOffline) {
    TestServer server(Backend::cluster);
    Player ann = server.registerPlayer("Ann");
    ASSERT_EQ(server.submit(ann, level1Board, 3000, "a").status, 200);
    TempFolder data;
    Warnings warnings;
    OnlineClient client(quick(server.port(), data), warnings.sink());
    client.submitScore(level1Board, 5000);
    // The standing is asked for only after the client's own score has arrived, or the player's
    // rank and best could be missing from it.
    ASSERT_TRUE(drained(client));

    std::promise<std::optional<BoardStanding>> answer;
    // The promise turns the callback into something to wait for. It lives on this stack and is
    // captured by reference, which holds because get() returns only after the callback has set it.
    // A second call would throw, as a promise takes one value.
    client.fetchStanding(level1Board, 10, [&](std::optional<BoardStanding> s) { answer.set_value(std::move(s)); });
    std::optional<BoardStanding> standing = answer.get_future().get();
    ASSERT_TRUE(standing);
    EXPECT_TRUE(standing->online);
    EXPECT_EQ(standing->players, 2);
    ASSERT_EQ(standing->top.size(), 2u);
    EXPECT_EQ(standing->top[0].name, "Ann");
    EXPECT_EQ(standing->top[0].score, 3000);
    EXPECT_EQ(standing->playerRank, 2);
    EXPECT_EQ(standing->playerBest, 5000);

    // A folder of its own, because the first client is still running on the other outbox.
    TempFolder elsewhere;
    OnlineClient offline(quick(1, elsewhere), warnings.sink());
    std::promise<std::optional<BoardStanding>> none;
    offline.fetchStanding(level1Board, 10, [&](std::optional<BoardStanding> s) { none.set_value(std::move(s)); });
    // The callback must come when the server cannot be reached too, with no standing in it; get()
    // has no time limit and would otherwise wait forever.
    EXPECT_FALSE(none.get_future().get().has_value());
}

}  // namespace
}  // namespace zh::server::test
