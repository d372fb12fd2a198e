// Every bad request is refused with a 4xx and a JSON reason, and leaves the board and the stream
// as they were.
#include <gtest/gtest.h>

#include "tests/server/test_server.h"

namespace zh::server::test {
namespace {

using nlohmann::json;

const std::string requestsBoard = "leaderboardlevel1besttime";

// One request and the refusal expected for it. The rows below are filled by position, so the order
// of the fields matters; type stands last with a default so that a row can leave it out.
struct BadRequest {
    const char* what;
    const char* path;          // {board} and {player} are filled in
    std::string body;          // {player} is filled in; empty for a GET
    // Own sends the registered player's token, wrong sends that token with one character changed,
    // and none sends an empty one. A GET is sent without a token whatever stands here.
    enum Token { own, none, wrong } token = own;
    int status;
    // Looked up as a substring, so a row need not repeat the server's whole message, but it should
    // be specific enough to tell apart refusals that share a status.
    const char* reason;        // a part of the JSON reason
    const char* type = "application/json";
};

// Replaces every placeholder, searching again from the start after each one; 8 and 7 are the
// lengths of the two placeholders. The loops end only because neither the id nor the board name
// contains a placeholder. Text without any comes back unchanged.
std::string fill(std::string text, const Player& p) {
    for (std::size_t at; (at = text.find("{player}")) != std::string::npos;) text.replace(at, 8, p.id);
    for (std::size_t at; (at = text.find("{board}")) != std::string::npos;) text.replace(at, 7, requestsBoard);
    return text;
}

// The value is pasted in as it stands, without quoting, so that a row can send a fraction, a
// boolean or, with its own quotes, a text. The player stays a placeholder until fill runs.
std::string score(const std::string& value, const std::string& key = "k1") {
    return R"({"player":"{player}","score":)" + value + R"(,"key":")" + key + R"("})";
}

// Has to stand above the table: globals of one file are initialised from top to bottom, and the
// rows keep the pointer from scores.c_str(). That pointer stays good because the string is const
// and lives as long as the table.
const std::string scores = "/v1/boards/{board}/scores";
const std::string oneEvent = R"({"player":"{player}","key":"e1","events":[{"name":"level_start"}]})";

// The placeholder passes through dump() as ordinary text, and fill replaces it later. The table
// asks for 101 events, one more than the limit of 100 named in the reason.
std::string manyEvents(int n) {
    json events = json::array();
    for (int i = 0; i < n; ++i) events.push_back({{"name", "level_start"}});
    return json{{"player", "{player}"}, {"key", "e2"}, {"events", events}}.dump();
}

// A score of the wrong kind gets 400, a whole number out of range 422. 18446744073709551615 is the
// largest unsigned 64-bit number and still parses as an integer, so it is out of range, while 1e30
// parses as floating point and is not a whole number. In hundredths of a second 24 hours are 24 *
// 3600 * 100 = 8640000, and 8640001 is one more. The oversized body and the oversized batch both
// get 413, and only the reason tells which limit was met.
const BadRequest badRequests[] = {
    {"unknown board", "/v1/boards/leaderboardlevel11besttime/scores", score("5000"), BadRequest::own, 404, "unknown board"},
    {"board with odd characters", "/v1/boards/a%20b/scores", score("5000"), BadRequest::own, 404, "unknown board"},
    {"negative score", scores.c_str(), score("-5"), BadRequest::own, 422, "'score' must be from 100"},
    {"zero score", scores.c_str(), score("0"), BadRequest::own, 422, "'score' must be from 100"},
    {"just under a second", scores.c_str(), score("99"), BadRequest::own, 422, "'score' must be from 100"},
    {"over 24 hours", scores.c_str(), score("8640001"), BadRequest::own, 422, "'score' must be from 100"},
    {"huge score", scores.c_str(), score("18446744073709551615"), BadRequest::own, 422, "'score' must be from 100"},
    {"beyond 64 bits", scores.c_str(), score("1e30"), BadRequest::own, 400, "whole number"},
    {"fractional score", scores.c_str(), score("5000.5"), BadRequest::own, 400, "whole number"},
    {"score as text", scores.c_str(), score("\"5000\""), BadRequest::own, 400, "whole number"},
    {"score as boolean", scores.c_str(), score("true"), BadRequest::own, 400, "whole number"},
    {"no score", scores.c_str(), R"({"player":"{player}","key":"k1"})", BadRequest::own, 400, "'score' is missing"},
    {"no idempotency key", scores.c_str(), R"({"player":"{player}","score":5000})", BadRequest::own, 400, "'key' is missing"},
    {"idempotency key with odd characters", scores.c_str(), score("5000", "a b"), BadRequest::own, 400, "'key' must be"},
    {"unknown field", scores.c_str(), R"({"player":"{player}","score":5000,"key":"k","rank":1})", BadRequest::own, 400, "unknown field 'rank'"},
    {"not a player id", scores.c_str(), R"({"player":"../x","score":5000,"key":"k"})", BadRequest::own, 400, "not a player id"},
    {"no token", scores.c_str(), score("5000"), BadRequest::none, 401, "a token is required"},
    {"wrong token", scores.c_str(), score("5000"), BadRequest::wrong, 401, "unknown player or wrong token"},
    {"unknown player", scores.c_str(), R"({"player":"0123456789abcdef0123456789abcdef","score":5000,"key":"k"})",
     BadRequest::own, 401, "unknown player or wrong token"},
    {"malformed JSON", scores.c_str(), R"({"player":"{player}","score":50)", BadRequest::own, 400, "malformed JSON"},
    {"JSON that is not an object", scores.c_str(), "[5000]", BadRequest::own, 400, "must be a JSON object"},
    {"not JSON at all", scores.c_str(), score("5000"), BadRequest::own, 415, "application/json", "text/plain"},
    {"oversized body", scores.c_str(), std::string(20000, ' ') + score("5000"), BadRequest::own, 413, "too large"},
    {"empty batch", "/v1/events", R"({"player":"{player}","key":"e1","events":[]})", BadRequest::own, 422, "empty"},
    {"oversized batch", "/v1/events", manyEvents(101), BadRequest::own, 413, "more than 100 events"},
    {"event without a name", "/v1/events", R"({"player":"{player}","key":"e1","events":[{"values":{}}]})",
     BadRequest::own, 400, "event 0: 'name'"},
    {"event value as text", "/v1/events",
     R"({"player":"{player}","key":"e1","events":[{"name":"a","values":{"level_index":"7"}}]})", BadRequest::own, 400,
     "whole number"},
    {"event with a control character", "/v1/events", R"({"player":"{player}","key":"e1","events":[{"name":"a\nb"}]})",
     BadRequest::own, 400, "printable"},
    {"event with a wrong token", "/v1/events", oneEvent, BadRequest::wrong, 401, "wrong token"},
    {"name too long", "/v1/players", R"({"name":"abcdefghijklmnopqrstuvwxyz"})", BadRequest::none, 422, "'name' must be"},
    {"top with a bad count", "/v1/boards/{board}/top?count=1000", "", BadRequest::none, 400, "'count'"},
    {"rank of a non-id", "/v1/boards/{board}/players/nobody", "", BadRequest::none, 400, "not a player id"},
    {"no such endpoint", "/v1/nothing", "{}", BadRequest::none, 404, "no such endpoint"},
};

TEST(BadRequests, EachIsRefusedWithItsReasonAndChangesNothing) {
    // One server and one player serve every row, so the request limits in force must leave room
    // for the whole table, or later rows would get 429 instead of their own refusal.
    TestServer server(Backend::single);
    Player ann = server.registerPlayer();
    const std::string times = server.keys().boardTimes(requestsBoard), stream = server.keys().eventStream();
    for (const BadRequest& bad : badRequests) {
        SCOPED_TRACE(bad.what);
        std::string path = fill(bad.path, ann);
        std::string wrong = ann.token;
        // A first character of 0 becomes 1 and any other becomes 0, so the result always differs
        // from the real token and keeps its length. The refusal then comes from the token's value,
        // not from its size.
        wrong[0] = wrong[0] == '0' ? '1' : '0';
        std::string token = bad.token == BadRequest::own ? ann.token : bad.token == BadRequest::wrong ? wrong : "";
        // An empty body marks a GET, and then neither the token nor the content type of the row is
        // used.
        Reply r = bad.body.empty() ? server.get(path) : server.post(path, fill(bad.body, ann), token, bad.type);
        EXPECT_EQ(r.status, bad.status) << r.body;
        // This must stop the test, since the next line reads the error as a string and would throw
        // on a body without one.
        ASSERT_TRUE(r.body.is_object() && r.body.contains("error")) << r.body;
        EXPECT_NE(r.body["error"].get<std::string>().find(bad.reason), std::string::npos) << r.body;
    }
    // Checked once after all rows: a single score or event let through by any of them shows up
    // here. Redis reports 0 for a key that does not exist, so nothing needs to have been created.
    EXPECT_EQ(server.redisCommand(times, {"ZCARD", times}).integer, 0);
    EXPECT_EQ(server.redisCommand(stream, {"XLEN", stream}).integer, 0);
    // The player's own good request still works after all of them.
    EXPECT_EQ(server.submit(ann, requestsBoard, 5000, "good").status, 200);
}

// A flood from one player, or from one address, is cut off at its limit; others go on.
TEST(BadRequests, AFloodIsCutOffAtTheRateLimits) {
    ServerConfig tweaks;
    // The limits are chosen so that Ann meets hers first and the address meets its own a few
    // requests later, which lets one run show both.
    tweaks.playerRequests = 5;
    tweaks.addressRequests = 12;
    TestServer server(Backend::cluster, tweaks);
    Player ann = server.registerPlayer(), bob = server.registerPlayer();
    int accepted = 0;
    Reply last;
    for (int i = 0; i < 8; ++i) {
        // The times fall from 9000 to 8993, so every submission would improve the board if it were
        // taken. That makes a refused one that still got through visible in the last check.
        last = server.submit(ann, requestsBoard, 9000 - i, "f" + std::to_string(i));
        accepted += last.status == 200;
    }
    EXPECT_EQ(accepted, 5);
    EXPECT_EQ(last.status, 429);
    EXPECT_EQ(last.body["error"], "too many requests from this player");
    EXPECT_EQ(server.submit(bob, requestsBoard, 9000, "b").status, 200);  // request 11 of the address
    EXPECT_EQ(server.get("/v1/boards/" + requestsBoard + "/top").status, 200);
    // The address has used 2 registrations, Ann's 8 submissions, Bob's 1 and one top, which is 12;
    // this is the 13th. Ann's three refused requests count too, or the limit would not be reached
    // yet.
    Reply cut = server.get("/v1/boards/" + requestsBoard + "/top");
    EXPECT_EQ(cut.status, 429);
    EXPECT_EQ(cut.body["error"], "too many requests from this address");
    // The refused submissions changed nothing: Ann's best is her fifth time.
    const std::string times = server.keys().boardTimes(requestsBoard);
    // Her fifth time is 9000 - 4 = 8996. Had a refused one been stored, this would be between 8993
    // and 8995.
    EXPECT_EQ(server.redisCommand(times, {"ZSCORE", times, ann.id}).text, "8996");
}

}  // namespace
}  // namespace zh::server::test
