// The endpoints against a plain Redis and against a three-primary cluster: the same behaviour.
#include <gtest/gtest.h>

#include "server/boards.h"
#include "tests/server/test_server.h"

namespace zh::server::test {
namespace {

using nlohmann::json;

// Each test here runs once per storage backend: GetParam() picks it, and the test hands it to a
// TestServer of its own. A test must therefore hold for both, and compare with GetParam() where
// the answer differs.
class Api : public testing::TestWithParam<Backend> {};

const std::string board1 = "leaderboardlevel1besttime";

TEST_P(Api, RegisterIssuesAnIdAndATokenAndKeepsOnlyTheTokensHash) {
    TestServer server(GetParam());
    Reply r = server.post("/v1/players", json{{"name", "Ann B."}});
    ASSERT_EQ(r.status, 201) << r.body;
    const std::string id = r.body["player"], token = r.body["token"];
    EXPECT_TRUE(isPlayerId(id));
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(r.body["name"], "Ann B.");
    // HGETALL answers with field names and values in one flat list. Joining all of it lets the two
    // searches below cover the whole record, whichever field holds the hash.
    RedisReply stored = server.redisCommand(server.keys().player(id), {"HGETALL", server.keys().player(id)});
    std::string all;
    for (const RedisReply& e : stored.elements) all += e.text + "\n";
    // A SHA-256 in hex has 64 characters, as many as the token, so length would not tell one from
    // the other; only searching for both does.
    EXPECT_NE(all.find(sha256Hex(token)), std::string::npos);
    EXPECT_EQ(all.find(token), std::string::npos) << "the token itself is stored";
    EXPECT_NE(server.registerPlayer().id, id);
}

// Each player keeps the lowest time submitted, whatever the order; the reply tells the rank.
TEST_P(Api, ABoardKeepsEachPlayersBestTimeAndRanksThem) {
    TestServer server(GetParam());
    Player ann = server.registerPlayer("Ann"), bob = server.registerPlayer("Bob"), cid = server.registerPlayer("Cid");
    struct Step {
        const Player* who;
        int score;
        int best, rank;
        bool improved;
    };
    // Lower is better. Ann's 6000 does not replace her 5000, Cid's 4500 lands between Bob's 4000
    // and Ann's 5000, and Ann's 3000 then takes the lead. Bob's second 4000 equals his best, which
    // is no improvement, and he is second by now. The final order is Ann 3000, Bob 4000, Cid 4500.
    const Step steps[] = {
        {&ann, 5000, 5000, 1, true}, {&bob, 4000, 4000, 1, true}, {&ann, 6000, 5000, 2, false},
        {&cid, 4500, 4500, 2, true}, {&ann, 3000, 3000, 1, true}, {&bob, 4000, 4000, 2, false},
    };
    int n = 0;
    for (const Step& s : steps) {
        // Every step has a new key, or the server would take it for a retry. The last step needs
        // this most: it repeats Bob's score and must be judged as a new submission. As n goes up
        // here, the messages below count steps from 1.
        Reply r = server.submit(*s.who, board1, s.score, "k" + std::to_string(n++));
        ASSERT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.body["best"], s.best) << n;
        EXPECT_EQ(r.body["rank"], s.rank) << n;
        EXPECT_EQ(r.body["improved"], s.improved) << n;
    }
    Reply top = server.get("/v1/boards/" + board1 + "/top?count=2");
    ASSERT_EQ(top.status, 200) << top.body;
    // The number of players covers the whole board, while count=2 only shortens the entries.
    EXPECT_EQ(top.body["players"], 3);
    ASSERT_EQ(top.body["entries"].size(), 2u);
    EXPECT_EQ(top.body["entries"][0], (json{{"rank", 1}, {"player", ann.id}, {"name", "Ann"}, {"score", 3000}}));
    EXPECT_EQ(top.body["entries"][1]["name"], "Bob");

    Reply rank = server.get("/v1/boards/" + board1 + "/players/" + cid.id + "?around=1");
    ASSERT_EQ(rank.status, 200) << rank.body;
    EXPECT_EQ(rank.body["rank"], 3);
    EXPECT_EQ(rank.body["best"], 4500);
    // Cid is last at rank 3, so around=1 finds one neighbour above and none below; with Cid
    // included that makes two entries.
    ASSERT_EQ(rank.body["neighbours"].size(), 2u);
    EXPECT_EQ(rank.body["neighbours"][0]["player"], bob.id);
    EXPECT_EQ(rank.body["neighbours"][0]["rank"], 2);
    EXPECT_EQ(rank.body["neighbours"][1]["player"], cid.id);

    // Other boards are untouched; a player without a time has no rank.
    EXPECT_EQ(server.get("/v1/boards/leaderboardlevel2besttime/top").body["entries"], json::array());
    EXPECT_EQ(server.get("/v1/boards/leaderboardlevel2besttime/players/" + ann.id).status, 404);
}

// A submission delivered twice (its answer was lost) counts once and says so.
TEST_P(Api, ASubmissionRetriedWithItsKeyIsTakenOnce) {
    TestServer server(GetParam());
    Player ann = server.registerPlayer();
    ASSERT_EQ(server.submit(ann, board1, 7000, "same").body["duplicate"], false);
    Reply again = server.submit(ann, board1, 7000, "same");
    ASSERT_EQ(again.status, 200);
    // Sending 7000 again under a new key would also give improved false and best 7000, so only
    // this flag shows that the key was recognised.
    EXPECT_EQ(again.body["duplicate"], true);
    EXPECT_EQ(again.body["improved"], false);
    EXPECT_EQ(again.body["best"], 7000);
}

TEST_P(Api, EventBatchesGoToTheBoundedStreamOncePerKey) {
    ServerConfig tweaks;
    // Small enough that the events sent below run far past it.
    tweaks.streamLength = 5;
    TestServer server(GetParam(), tweaks);
    Player ann = server.registerPlayer();
    // The first event has values and no time, the second a time and no values; both count as
    // accepted, so either field may be left out.
    json batch = {{"player", ann.id}, {"key", "b1"},
                  {"events", {{{"name", "level_start"}, {"values", {{"level_index", 7}}}},
                              {{"name", "Level1"}, {"time", "2026-12-23T10:00:00Z"}}}}};
    Reply first = server.post("/v1/events", batch, ann.token);
    ASSERT_EQ(first.status, 200) << first.body;
    EXPECT_EQ(first.body, (json{{"accepted", 2}, {"duplicate", false}}));
    EXPECT_EQ(server.post("/v1/events", batch, ann.token).body["duplicate"], true);

    const std::string stream = server.keys().eventStream();
    RedisReply entries = server.redisCommand(stream, {"XRANGE", stream, "-", "+"});
    // The batch was posted twice, yet its two events are there once.
    ASSERT_EQ(entries.elements.size(), 2u);
    // An XRANGE entry is a pair of the entry id and a flat list of field, value, field, value;
    // element 1 is that list.
    const auto& fields = entries.elements[0].elements[1].elements;
    std::map<std::string, std::string> first_event;
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) first_event[fields[i].text] = fields[i + 1].text;
    EXPECT_EQ(first_event["player"], ann.id);
    EXPECT_EQ(first_event["name"], "level_start");
    // The values are kept as JSON text in one stream field, so they are parsed before comparing.
    EXPECT_EQ(json::parse(first_event["values"]), (json{{"level_index", 7}}));

    // The stream keeps the newest events up to its bound however many arrive.
    for (int i = 0; i < 30; ++i) {
        // Without a new key each time the server would answer duplicate and add nothing, and the
        // stream would never reach its bound.
        batch["key"] = "more" + std::to_string(i);
        ASSERT_EQ(server.post("/v1/events", batch, ann.token).status, 200);
    }
    // 2 events from the first batch and 30 times 2 from the loop make 62, of which 5 stay. The
    // exact count needs exact trimming; Redis's approximate trimming may leave more.
    EXPECT_EQ(server.redisCommand(stream, {"XLEN", stream}).integer, 5);
}

TEST_P(Api, HealthReportsTheStorage) {
    TestServer server(GetParam());
    Reply r = server.get("/health");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body["status"], "ok");
    EXPECT_EQ(r.body["storage"], GetParam() == Backend::single ? "single" : "cluster");
}

// Every board of the game takes scores at both ends of the allowed range.
TEST_P(Api, EveryKnownBoardTakesTheLimits) {
    TestServer server(GetParam());
    Player ann = server.registerPlayer();
    for (std::string_view board : knownBoards) {
        // The highest score goes first so that the lowest has something to beat. Keys a and b can
        // be used again on each board because seen keys are recorded per board and player.
        EXPECT_EQ(server.submit(ann, std::string(board), maxScore, "a").status, 200) << board;
        EXPECT_EQ(server.submit(ann, std::string(board), minScore, "b").body["best"], minScore) << board;
    }
}

// The backend's name becomes the end of the test name, so it has to be unique and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Redis, Api, testing::Values(Backend::single, Backend::cluster),
                         [](const auto& info) { return backendName(info.param); });

}  // namespace
}  // namespace zh::server::test
