/*
 * Answers requests to register players, submit times, read rankings and store event batches,
 * keeping its state in Redis. Except for the health check, a handler first counts the request
 * against its address, then checks the input, and for submissions checks the player's token before
 * it touches a board or the stream. Helpers report "go on" as an empty optional or a response
 * whose status is still 200, and anything else is returned to the client as it stands. Submissions
 * carry a client-chosen key that marks a repeated delivery as a duplicate.
 */
#include "server/api.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

#include "server/boards.h"
#include "server/tokens.h"

namespace zh::server {

using nlohmann::json;

namespace {

// Builds the one shape that refusals share: the status and a JSON object with a single "error"
// text. Callers add retryAfterSeconds themselves where waiting helps.
ApiResponse refuse(int status, std::string reason) {
    ApiResponse r;
    r.status = status;
    r.body = {{"error", std::move(reason)}};
    return r;
}

ApiResponse unavailable() { return refuse(503, "storage unavailable, try again later"); }

// Wall-clock milliseconds since the Unix epoch, used for the 'created' and 'received' stamps. The
// wall clock can be set back, so these values are not guaranteed to increase.
long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Accepts the bytes 0x20 to 0x7e. Reading them as unsigned char keeps UTF-8 bytes above 0x7f from
// turning negative where char is signed. Empty text passes, so callers that need content test for
// that themselves.
bool isPrintableAscii(std::string_view text) {
    for (unsigned char c : text)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// The key becomes part of a Redis key name, so its length and alphabet are bounded: 1 to 64
// characters, with no separators such as ':' or braces.
bool isIdempotencyKey(std::string_view text) {
    if (text.empty() || text.size() > 64) return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

// Spaces are allowed inside a name but not at either end: "Ann B" passes, " Ann" does not. The
// empty test comes first because front() and back() need at least one character.
bool isPlayerName(std::string_view text) {
    if (text.empty() || text.size() > 24 || text.front() == ' ' || text.back() == ' ') return false;
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
              c == '_' || c == '.'))
            return false;
    return true;
}

// The JSON object of a POST body, or the refusal: the type, the size, the syntax, and no field
// outside `allowed`.
std::optional<ApiResponse> readObject(const ApiRequest& request, const ServerConfig& config,
                                      std::initializer_list<std::string_view> allowed, json& out) {
    // The size is tested before parsing, so an oversized body costs no parse.
    if (request.body.size() > config.maxBody) return refuse(413, fmt::format("the body is larger than {} bytes", config.maxBody));
    // A prefix test, so a type with parameters such as "application/json; charset=utf-8" passes as
    // well.
    if (!request.contentType.starts_with("application/json")) return refuse(415, "the body must be application/json");
    // With exceptions turned off, bad syntax yields a discarded value, which the next test turns
    // into a 400.
    out = json::parse(request.body, nullptr, false);
    if (out.is_discarded()) return refuse(400, "malformed JSON");
    if (!out.is_object()) return refuse(400, "the body must be a JSON object");
    for (const auto& [name, value] : out.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == name;
        if (!known) return refuse(400, fmt::format("unknown field '{}'", name));
    }
    return std::nullopt;
}

// Fetches a required string field. `out` is written only on success, and it may be empty: length
// and alphabet are left to the caller.
std::optional<ApiResponse> readText(const json& body, const char* field, std::string& out) {
    auto it = body.find(field);
    if (it == body.end()) return refuse(400, fmt::format("'{}' is missing", field));
    if (!it->is_string()) return refuse(400, fmt::format("'{}' must be a string", field));
    out = it->get<std::string>();
    return std::nullopt;
}

// A query parameter that must be a whole number within [low, high], or `fallback` when absent.
std::optional<ApiResponse> readQueryNumber(const ApiRequest& request, const char* name, int low, int high,
                                           int fallback, int& out) {
    auto it = request.query.find(name);
    // Set before the lookup, so an absent parameter leaves the fallback in `out`.
    out = fallback;
    if (it == request.query.end()) return std::nullopt;
    const std::string& text = it->second;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The number must use up the whole text: "10x" stops at the 'x' and is refused, as are an
    // empty value and one too large for int. from_chars also takes no leading space or '+'.
    if (ec != std::errc() || end != text.data() + text.size() || out < low || out > high)
        return refuse(400, fmt::format("'{}' must be a whole number from {} to {}", name, low, high));
    return std::nullopt;
}

// Reads a whole number from an integer reply or from text. Other reply types, and text with
// anything after the digits, such as "1.5", give nullopt, for which callers supply their own
// default.
std::optional<long long> integerOf(const RedisReply& reply) {
    if (reply.type == RedisReply::Type::integer) return reply.integer;
    if (reply.type != RedisReply::Type::text) return std::nullopt;
    // Sorted-set scores come back as text ("12345"); ours are always whole numbers.
    long long value = 0;
    auto [end, ec] = std::from_chars(reply.text.data(), reply.text.data() + reply.text.size(), value);
    if (ec != std::errc() || end != reply.text.data() + reply.text.size()) return std::nullopt;
    return value;
}

// Appends its events to the stream only for a batch key not seen before; a batch seen before
// only has its key's lifetime renewed (a write, so that a WAIT after it covers the first delivery).
constexpr const char* appendEventsScript = R"lua(
if redis.call('SET', KEYS[1], '1', 'NX', 'EX', ARGV[1]) then
  for i = 5, #ARGV, 3 do
    redis.call('XADD', KEYS[2], 'MAXLEN', ARGV[2], '*', 'player', ARGV[3], 'received', ARGV[4],
               'name', ARGV[i], 'values', ARGV[i + 1], 'time', ARGV[i + 2])
  end
  return 1
end
redis.call('EXPIRE', KEYS[1], ARGV[1])
return 0
)lua";

}  // namespace

// The prefix is set once here, and the handlers build their Redis key names through keys_, so they
// share it.
Api::Api(const ServerConfig& config, RedisClient& redis) : config_(config), redis_(redis) { keys_.prefix = config.keyPrefix; }

// Reports whether storage answers and whether it runs as a cluster. The detail in `error` stays
// out of the reply.
ApiResponse Api::health() {
    std::string error;
    if (!redis_.healthy(error)) return refuse(503, "storage unavailable");
    ApiResponse r;
    r.body = {{"status", "ok"}, {"storage", redis_.options().cluster ? "cluster" : "single"}};
    return r;
}

// Counts requests per address in a fixed window. Returns a default response (status 200) when the
// request may go on, which is what callers test for.
ApiResponse Api::limitAddress(const ApiRequest& request) {
    const std::string key = keys_.addressRate(request.remoteAddress);
    const std::string window = std::to_string(config_.rateWindowSeconds);
    // NX sets the expiry only when the counter has none, so the window starts at its first request
    // and later ones do not extend it. When the key expires, the next INCR starts again at 1.
    RedisResult result = redis_.run(key, {{"INCR", key}, {"EXPIRE", key, window, "NX"}});
    if (!result.ok) return unavailable();
    // INCR returns the count including this request: with a limit of 100, the 100th passes and the
    // 101st is refused.
    if (result.replies[0].integer > config_.addressRequests) {
        ApiResponse r = refuse(429, "too many requests from this address");
        r.retryAfterSeconds = config_.rateWindowSeconds;
        return r;
    }
    return {};
}

// Checks the bearer token against the player's stored hash and counts the request against the
// player. `name` is filled only on success; a status other than 200 is the refusal to send.
ApiResponse Api::authorise(const ApiRequest& request, const std::string& player, std::string& name) {
    constexpr std::string_view bearer = "Bearer ";
    if (!request.authorization.starts_with(bearer)) return refuse(401, "a token is required (Authorization: Bearer)");
    const std::string token = request.authorization.substr(bearer.size());
    const std::string playerKey = keys_.player(player), rateKey = keys_.playerRate(player);
    const std::string window = std::to_string(config_.rateWindowSeconds);
    // The replies come in command order, so replies[0] is the count and replies[2] the two fields
    // of the player's record.
    RedisResult result = redis_.run(playerKey, {{"INCR", rateKey},
                                                {"EXPIRE", rateKey, window, "NX"},
                                                {"HMGET", playerKey, "tokenHash", "name"}});
    if (!result.ok) return unavailable();
    if (result.replies[0].integer > config_.playerRequests) {
        ApiResponse r = refuse(429, "too many requests from this player");
        r.retryAfterSeconds = config_.rateWindowSeconds;
        return r;
    }
    // HMGET answers with one element per field asked for, nil where it is absent, so an unknown
    // player gives two nils rather than an empty list.
    const RedisReply& fields = result.replies[2];
    // An unknown player is refused with the same words as a wrong token, after the same work.
    const std::string stored = fields.elements.size() == 2 && fields.elements[0].type == RedisReply::Type::text
                                   ? fields.elements[0].text
                                   : std::string(64, '-');
    if (!equalInConstantTime(sha256Hex(token), stored)) return refuse(401, "unknown player or wrong token");
    // Reached only after a match with a stored hash, which means that the reply had both elements.
    name = fields.elements[1].text;
    return {};
}

// Creates a player and hands out the id and token. Redis receives only the token's hash, so this
// reply is the one place where the client gets the token.
ApiResponse Api::registerPlayer(const ApiRequest& request) {
    if (ApiResponse limited = limitAddress(request); limited.status != 200) return limited;
    json body;
    if (auto refusal = readObject(request, config_, {"name"}, body)) return *refusal;
    std::string name;
    // The name is optional, but one that is sent must be valid: an explicit "" is refused with 422
    // rather than replaced by a default.
    if (body.contains("name")) {
        if (auto refusal = readText(body, "name", name)) return *refusal;
        if (!isPlayerName(name))
            return refuse(422, "'name' must be 1 to 24 letters, digits, spaces, '-', '_' or '.', not starting or ending with a space");
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string id = newPlayerId(), token = newToken(), key = keys_.player(id);
        // An empty name here means that none was sent. The default is 13 characters long, within
        // the 24 allowed.
        if (name.empty()) name = "Player " + id.substr(0, 6);
        // HSETNX first: a (vanishingly unlikely) id collision never overwrites a player.
        RedisResult taken = redis_.run(key, {{"HSETNX", key, "tokenHash", sha256Hex(token)}}, true);
        if (!taken.ok) return unavailable();
        // HSETNX gives 0 when the id already has a token hash; the loop then draws a new id and
        // token, up to three times in all.
        if (taken.replies[0].integer != 1) continue;
        RedisResult rest = redis_.run(key, {{"HSET", key, "name", name, "created", std::to_string(nowMs())}}, true);
        if (!rest.ok) return unavailable();
        ApiResponse r;
        r.status = 201;
        r.body = {{"player", id}, {"token", token}, {"name", name}};
        return r;
    }
    return unavailable();
}

// Records a time in hundredths of a second, where lower is better, and returns the player's best
// and rank. Input is checked in full before authorise, so a malformed submission does not count
// against the player's own limit.
ApiResponse Api::submitScore(const ApiRequest& request, const std::string& board) {
    if (ApiResponse limited = limitAddress(request); limited.status != 200) return limited;
    if (!isKnownBoard(board)) return refuse(404, "unknown board");
    json body;
    if (auto refusal = readObject(request, config_, {"player", "score", "key"}, body)) return *refusal;
    std::string player, key;
    if (auto refusal = readText(body, "player", player)) return *refusal;
    if (!isPlayerId(player)) return refuse(400, "'player' is not a player id");
    if (auto refusal = readText(body, "key", key)) return *refusal;
    if (!isIdempotencyKey(key)) return refuse(400, "'key' must be 1 to 64 letters, digits, '-' or '_'");
    auto score = body.find("score");
    if (score == body.end()) return refuse(400, "'score' is missing");
    // True for signed and unsigned integers but not for floating-point numbers, so 12.0 is refused
    // although its value is whole.
    if (!score->is_number_integer()) return refuse(400, "'score' must be a whole number of hundredths of a second");
    // A huge unsigned number is out of range too, not a wrapped negative one.
    if (score->is_number_unsigned() && score->get<std::uint64_t>() > static_cast<std::uint64_t>(maxScore))
        return refuse(422, fmt::format("'score' must be from {} to {} hundredths of a second", minScore, maxScore));
    // Cannot wrap: unsigned values above maxScore have already gone. Negative ones arrive here
    // intact and fail the range test below.
    const std::int64_t hundredths = score->get<std::int64_t>();
    if (hundredths < minScore || hundredths > maxScore)
        return refuse(422, fmt::format("'score' must be from {} to {} hundredths of a second", minScore, maxScore));
    std::string name;
    // Also fetches the stored name, which is written to the board's name table below, so a listing
    // needs no lookup per player record.
    if (ApiResponse denied = authorise(request, player, name); denied.status != 200) return denied;

    const std::string times = keys_.boardTimes(board), seen = keys_.boardSeen(board, player, key);
    const std::string value = std::to_string(hundredths);
    // ZADD LT keeps the lower of the stored and the new time in one atomic step, so a retried
    // submission changes nothing; the seen key only tells a retry from a first delivery.
    RedisResult result = redis_.run(times, {{"SET", seen, value, "EX", std::to_string(config_.seenSeconds), "GET"},
                                            {"ZADD", times, "LT", "CH", value, player},
                                            {"HSET", keys_.boardNames(board), player, name},
                                            {"ZSCORE", times, player},
                                            {"ZRANK", times, player}},
                                    true);
    if (!result.ok) return unavailable();
    const auto& r = result.replies;
    // The call as a whole can succeed while a single command fails, so each reply is checked
    // before its value is used.
    for (const RedisReply& reply : r)
        if (reply.isError()) return unavailable();
    // SET with GET returns the value that the key held before: nil on the first delivery, the
    // earlier time on a repeat within seenSeconds. Each repeat also renews that lifetime.
    const bool duplicate = r[0].type != RedisReply::Type::nil;
    ApiResponse response;
    // ZRANK counts from 0 with the lowest time first, hence rank + 1. With CH, ZADD gives 1 for a
    // new entry or a lowered time: 950 after 1000 improves, 1000 after 950 gives 0 and "best"
    // stays 950.
    response.body = {{"board", board},
                     {"player", player},
                     {"best", integerOf(r[3]).value_or(hundredths)},
                     {"rank", r[4].integer + 1},
                     {"improved", !duplicate && r[1].integer == 1},
                     {"duplicate", duplicate}};
    return response;
}

// Turns a ZRANGE WITHSCORES reply into ranked JSON rows, looking up the names in one HMGET.
// `failure` is written only when that lookup fails, so callers pass a fresh response and test its
// status.
json Api::entries(const std::string& board, const RedisReply& range, long long firstRank, ApiResponse& failure) {
    json list = json::array();
    // An empty range must stop here, because HMGET without any field is an error in Redis.
    if (range.elements.empty()) return list;
    Command names{"HMGET", keys_.boardNames(board)};
    // The range is flat, player then score: A, 900, B, 950 asks for the names of A and B. The
    // bound i + 1 keeps each step to a full pair.
    for (std::size_t i = 0; i + 1 < range.elements.size(); i += 2) names.push_back(range.elements[i].text);
    RedisResult shown = redis_.run(names[1], {names});
    if (!shown.ok || shown.replies[0].type != RedisReply::Type::array) {
        failure = unavailable();
        return list;
    }
    const auto& nameReplies = shown.replies[0].elements;
    // i walks the pairs and n the names, which come back in the order asked. With firstRank 4, the
    // pairs at i = 0 and i = 2 get ranks 4 and 5; equal times still get separate ranks.
    for (std::size_t i = 0, n = 0; i + 1 < range.elements.size(); i += 2, ++n) {
        list.push_back({{"rank", firstRank + static_cast<long long>(n)},
                        {"player", range.elements[i].text},
                        {"name", n < nameReplies.size() ? nameReplies[n].text : ""},
                        {"score", integerOf(range.elements[i + 1]).value_or(0)}});
    }
    return list;
}

// Lists the best times of a board, readable without a token. "players" is the size of the whole
// board, not of the list returned.
ApiResponse Api::top(const ApiRequest& request, const std::string& board) {
    if (ApiResponse limited = limitAddress(request); limited.status != 200) return limited;
    if (!isKnownBoard(board)) return refuse(404, "unknown board");
    int count = 10;
    if (auto refusal = readQueryNumber(request, "count", 1, 100, 10, count)) return *refusal;
    const std::string times = keys_.boardTimes(board);
    // ZRANGE includes both ends, so a count of 10 asks for indexes 0 to 9. A shorter board simply
    // returns fewer entries.
    RedisResult result = redis_.run(times, {{"ZRANGE", times, "0", std::to_string(count - 1), "WITHSCORES"}, {"ZCARD", times}});
    if (!result.ok || result.replies[0].isError()) return unavailable();
    ApiResponse response;
    json list = entries(board, result.replies[0], 1, response);
    if (response.status != 200) return response;
    response.body = {{"board", board}, {"players", result.replies[1].integer}, {"entries", std::move(list)}};
    return response;
}

// Shows one player's place with up to `around` neighbours on either side. Like top, it needs no
// token.
ApiResponse Api::rank(const ApiRequest& request, const std::string& board, const std::string& player) {
    if (ApiResponse limited = limitAddress(request); limited.status != 200) return limited;
    if (!isKnownBoard(board)) return refuse(404, "unknown board");
    if (!isPlayerId(player)) return refuse(400, "not a player id");
    int around = 2;
    if (auto refusal = readQueryNumber(request, "around", 0, 10, 2, around)) return *refusal;
    const std::string times = keys_.boardTimes(board);
    RedisResult result = redis_.run(times, {{"ZRANK", times, player}, {"ZCARD", times}});
    if (!result.ok || result.replies[0].isError()) return unavailable();
    // A nil rank is the normal answer for a player without a time here, so it becomes a 404 and
    // not a storage failure.
    if (result.replies[0].type == RedisReply::Type::nil) return refuse(404, "this player has no time on this board");
    // Kept at 0 or above because a negative index counts from the end in Redis. For index 1 and
    // around 2, the range is 0 to 3, ranks 1 to 4; an end beyond the board is cut off by Redis.
    const long long index = result.replies[0].integer, first = std::max(0LL, index - around);
    RedisResult range = redis_.run(times, {{"ZRANGE", times, std::to_string(first), std::to_string(index + around), "WITHSCORES"}});
    if (!range.ok || range.replies[0].isError()) return unavailable();
    ApiResponse response;
    json list = entries(board, range.replies[0], first + 1, response);
    if (response.status != 200) return response;
    long long best = 0;
    // The player's own time is taken from the rows just read, which include the player as well as
    // the neighbours.
    for (const json& e : list)
        if (e["player"] == player) best = e["score"].get<long long>();
    response.body = {{"board", board},  {"player", player},           {"rank", index + 1},
                     {"best", best},    {"players", result.replies[1].integer}, {"neighbours", std::move(list)}};
    return response;
}

// Stores a batch of events in the stream. Every event is checked before anything is sent, so one
// bad event refuses the whole batch and stores none of it.
ApiResponse Api::events(const ApiRequest& request) {
    if (ApiResponse limited = limitAddress(request); limited.status != 200) return limited;
    json body;
    if (auto refusal = readObject(request, config_, {"player", "key", "events"}, body)) return *refusal;
    std::string player, key;
    if (auto refusal = readText(body, "player", player)) return *refusal;
    if (!isPlayerId(player)) return refuse(400, "'player' is not a player id");
    if (auto refusal = readText(body, "key", key)) return *refusal;
    if (!isIdempotencyKey(key)) return refuse(400, "'key' must be 1 to 64 letters, digits, '-' or '_'");
    auto list = body.find("events");
    if (list == body.end() || !list->is_array()) return refuse(400, "'events' must be an array");
    if (list->empty()) return refuse(422, "'events' is empty");
    if (list->size() > config_.maxBatch) return refuse(413, fmt::format("more than {} events in one batch", config_.maxBatch));

    std::vector<std::string> fields;  // name, values, time of each event
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        // Puts the event's index, counted from 0, in front of the reason, so the client can tell
        // which one was refused.
        auto bad = [&](std::string what) { return refuse(400, fmt::format("event {}: {}", i, what)); };
        if (!e.is_object()) return bad("must be an object");
        for (const auto& [field, value] : e.items())
            if (field != "name" && field != "values" && field != "time") return bad(fmt::format("unknown field '{}'", field));
        auto name = e.find("name");
        if (name == e.end() || !name->is_string()) return bad("'name' must be a string");
        const std::string& text = name->get_ref<const std::string&>();
        if (text.empty() || text.size() > 64 || !isPrintableAscii(text)) return bad("'name' must be 1 to 64 printable characters");
        // An event without values is stored with "{}", so that stream field holds a JSON object
        // either way.
        json values = json::object();
        if (auto v = e.find("values"); v != e.end()) {
            if (!v->is_object() || v->size() > 16) return bad("'values' must be an object of at most 16 entries");
            for (const auto& [k, value] : v->items()) {
                if (k.empty() || k.size() > 64 || !isPrintableAscii(k)) return bad("a value's name must be 1 to 64 printable characters");
                // Values must fit a signed 64-bit integer: 9223372036854775807 passes and one more
                // is refused.
                if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX))
                    return bad(fmt::format("the value '{}' must be a whole number", k));
            }
            values = *v;
        }
        std::string time;
        if (auto t = e.find("time"); t != e.end()) {
            if (!t->is_string() || t->get_ref<const std::string&>().size() > 32 || !isPrintableAscii(t->get_ref<const std::string&>()))
                return bad("'time' must be text of at most 32 characters");
            time = t->get<std::string>();
        }
        // Three entries per event, with the time empty if absent. The script steps through its
        // arguments in threes, so the count and order must match its XADD.
        fields.push_back(text);
        fields.push_back(values.dump());
        fields.push_back(time);
    }
    std::string name;
    // authorise needs somewhere to put the name, but the stored events carry only the player id.
    if (ApiResponse denied = authorise(request, player, name); denied.status != 200) return denied;

    const std::string seen = keys_.eventsSeen(player, key), stream = keys_.eventStream();
    // "2" is the number of keys: `seen` is KEYS[1] and `stream` KEYS[2]. The next four are ARGV[1]
    // to ARGV[4], so events begin at ARGV[5]; two events fill 5 to 10 and the loop runs for i = 5
    // and 8.
    Command eval{"EVAL", appendEventsScript, "2", seen, stream, std::to_string(config_.seenSeconds),
                 std::to_string(config_.streamLength), player, std::to_string(nowMs())};
    for (std::string& f : fields) eval.push_back(std::move(f));
    RedisResult result = redis_.run(stream, {eval}, true);
    if (!result.ok || result.replies[0].isError()) return unavailable();
    ApiResponse response;
    // The script returns 1 when it appended the batch and 0 when the key was already there.
    // "accepted" is the batch size in both cases, so a retry reads the same count as the first
    // delivery.
    const bool duplicate = result.replies[0].integer == 0;
    response.body = {{"accepted", list->size()}, {"duplicate", duplicate}};
    return response;
}

}  // namespace zh::server
