/*
 * Takes scores, events and standing requests from callers and handles them all on one worker
 * thread. Callers only append to incoming_ or requests_ under mutex_ and wake the worker; work()
 * takes both lists, stores the entries in the outbox, serves the requests and then delivers the
 * oldest entries. The outbox, the transport, the account and the retry times are used without a
 * lock, since after the constructor starts the thread only the worker touches them. Deliveries and
 * standing requests share noteFailure() and its fields, so a failed exchange of either kind puts
 * off the next delivery.
 */
#include "platform/services/online_client.h"

#include <fmt/format.h>

#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

namespace zh {

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Calendar time, because it is stored with an entry and may be sent in a later run. Retry waits
// use the steady Clock instead, which a change of the system clock does not move.
std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Integer division drops the milliseconds: 1500 becomes 1970-01-01T00:00:01Z.
std::string utcText(std::int64_t ms) {
    std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// 128 random bits as hex: an idempotency key no other submission of any player shares.
std::string newKey() {
    // One device per thread, since keys are made both by callers of submitScore() and by the
    // worker. Four draws of eight hex digits make 32 characters.
    static thread_local std::random_device device;
    std::string key;
    for (int i = 0; i < 4; ++i) key += fmt::format("{:08x}", device());
    return key;
}

// A path segment with everything but letters, digits, '-', '_' and '.' percent-encoded.
std::string pathSegment(std::string_view text) {
    std::string out;
    // Bytes are taken as unsigned because isalnum() is undefined for negative values. A slash in a
    // name must not split the path: "a/b" becomes "a%2Fb".
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') out += static_cast<char>(c);
        else out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

OnlineClient::OnlineClient(OnlineOptions options, std::function<void(std::string)> warn)
    : options_(std::move(options)), warn_(std::move(warn)) {
    std::string error;
    outbox_ = Outbox::open(options_.outboxFile, error);
    if (outbox_) {
        playerMessage_ = outbox_->playerMessage();
    } else {
        // Delivery still works; only what waits when the game ends is lost.
        warn_(fmt::format("Online: cannot open {} ({}); what is not delivered before the game ends is lost",
                          options_.outboxFile.string(), error));
        playerMessage_ = "Times waiting to go to the online leaderboard cannot be kept on this device: the outbox "
                         "file cannot be used. They are sent while the game runs.";
        // If this fails too, outbox_ stays null; storeIncoming() and deliverNext() check for that,
        // and entries then wait in the worker's memory.
        std::string memoryError;
        outbox_ = Outbox::inMemory(memoryError);
    }
    // Read before the thread starts. Entries left by an earlier run count as waiting at once, and
    // a stored account is used again instead of registering a new one.
    if (outbox_) {
        waiting_ = outbox_->size();
        player_ = outbox_->setting("player").value_or("");
        token_ = outbox_->setting("token").value_or("");
    }
    std::string httpProblem;
    http_ = std::make_unique<HttpTransport>(options_.url, options_.timeout, httpProblem);
    if (!httpProblem.empty()) warn_(fmt::format("Online: {}; nothing reaches the server", httpProblem));
    worker_ = std::thread([this] { work(); });
}

OnlineClient::~OnlineClient() {
    {
        // Set under the mutex, so the worker cannot miss it between testing its wait condition and
        // falling asleep. The join then waits for the pass under way, including its HTTP calls.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void OnlineClient::submitScore(std::string_view board, std::int64_t score) {
    OutboxEntry e;
    e.kind = OutboxEntry::Kind::score;
    e.board = board;
    e.score = score;
    // The key is made before the entry is stored, so every attempt to send this score carries the
    // same key, even after a restart.
    e.key = newKey();
    e.madeAt = nowMs();
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(e));
    }
    ++waiting_;
    wake_.notify_all();
}

void OnlineClient::sendEvent(std::string_view name, const AnalyticsValues& values) {
    OutboxEntry e;
    e.kind = OutboxEntry::Kind::event;
    e.name = name;
    // The ordered variant keeps the fields in the order of `values` instead of sorting them by
    // name.
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) fields[key] = value;
    // With `replace`, invalid UTF-8 becomes a replacement character instead of an exception in the
    // caller. The entry's key stays empty until deliverNext() puts the event into a batch.
    e.values = fields.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    e.madeAt = nowMs();
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(e));
    }
    ++waiting_;
    wake_.notify_all();
}

void OnlineClient::fetchStanding(std::string_view board, int count, StandingDone done) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back({std::string(board), count, std::move(done)});
    }
    wake_.notify_all();
}

// Each turn of the loop is one pass: take the lists under the lock, work without it, then sleep.
// `unstored` outlives a pass, so entries whose write failed stay ahead of newer ones and keep
// their order.
void OnlineClient::work() {
    std::vector<OutboxEntry> unstored;
    std::deque<StandingRequest> requests;
    std::unique_lock lock(mutex_);
    for (;;) {
        for (OutboxEntry& e : incoming_) unstored.push_back(std::move(e));
        incoming_.clear();
        requests.swap(requests_);
        // Read under the same lock as the lists, so the pass that sees the stop also holds
        // everything handed over before it. That pass stores the entries but delivers none.
        const bool stop = stopping_;
        lock.unlock();
        if (!unstored.empty()) storeIncoming(unstored);
        if (stop) {
            if (!unstored.empty()) warn_(fmt::format("Online: {} scores and events could not be kept and are lost", unstored.size()));
            // Requests still queued at the stop are answered with none, so their callers are not
            // left without a reply.
            for (StandingRequest& r : requests) r.done(std::nullopt);
            return;
        }
        for (StandingRequest& r : requests) serve(r);
        requests.clear();
        // A few deliveries at a time, so that new entries are stored and views answered between them.
        int delivered = 0;
        while (delivered < 20 && Clock::now() >= nextAttempt_ && deliverNext()) ++delivered;
        lock.lock();
        // A full round may have left more behind, so the next pass starts without sleeping, with
        // the lock held as the top of the loop expects.
        if (delivered == 20) continue;
        auto ready = [this] { return stopping_ || !incoming_.empty() || !requests_.empty(); };
        // Stored entries wait for the next attempt time, unstored ones for firstRetry before
        // another write, and with neither the worker sleeps until woken. `ready` is tested under
        // the lock before sleeping, so work handed over during the pass is noticed.
        if (waiting_.load() > 0 && unstored.empty()) wake_.wait_until(lock, nextAttempt_, ready);
        else if (!unstored.empty()) wake_.wait_for(lock, options_.firstRetry, ready);
        else wake_.wait(lock, ready);
    }
}

// add() stores all entries or none, so after a failure the whole vector is kept for the next pass
// and nothing is stored twice.
void OnlineClient::storeIncoming(std::vector<OutboxEntry>& incoming) {
    if (outbox_ && outbox_->add(incoming)) {
        incoming.clear();
        storeFailing_ = false;
        return;
    }
    if (!storeFailing_) warn_("Online: cannot write the outbox; trying again");  // once per spell
    storeFailing_ = true;
}

// Registers on the first delivery that finds no account. A failure counts like a failed delivery
// and starts or lengthens the pause.
bool OnlineClient::ensurePlayer() {
    if (!player_.empty() && !token_.empty()) return true;
    json body = json::object();
    if (!options_.playerName.empty()) body["name"] = options_.playerName;
    HttpReply res = http_->post("/v1/players", {}, body.dump());
    if (res.status != 201) {
        noteFailure();
        return false;
    }
    // Parsing without exceptions gives a discarded value for malformed text; that is not an
    // object, so the check below covers it too.
    json reply = json::parse(res.body, nullptr, false);
    if (!reply.is_object() || !reply.value("player", json()).is_string() || !reply.value("token", json()).is_string()) {
        noteFailure();
        return false;
    }
    player_ = reply["player"];
    token_ = reply["token"];
    outbox_->setSetting("player", player_);
    outbox_->setSetting("token", token_);
    return true;
}

OnlineClient::Outcome OnlineClient::send(const char* path, const std::string& body, int& status) {
    HttpReply res = http_->post(path, token_, body);
    status = res.status;
    if (status == 200 || status == 201) return Outcome::delivered;
    // The entry stays in the outbox. With the account empty, the next deliverNext() registers
    // through ensurePlayer() and builds the body again with the new player.
    if (status == 401) {
        // The server no longer knows this account (its storage was reset): register anew.
        player_.clear();
        token_.clear();
        outbox_->clearSetting("player");
        outbox_->clearSetting("token");
        noteFailure();
        return Outcome::failed;
    }
    if (status == 429) {
        // Text that is missing or not a number gives 0, which the clamp raises to 1 second. The
        // later of the two times wins: a pause of 500 ms and an answer of "10" wait 10 seconds,
        // while a pause of 30 seconds stays 30.
        int after = std::atoi(res.retryAfter.c_str());
        noteFailure();
        nextAttempt_ = std::max(nextAttempt_, Clock::now() + std::chrono::seconds(std::clamp(after, 1, 3600)));
        return Outcome::failed;
    }
    // A 408 is a timeout and worth repeating; the other 4xx codes left here would be answered the
    // same way again. What remains, such as a 5xx, is retried.
    if (status >= 400 && status < 500 && status != 408) return Outcome::refused;
    noteFailure();
    return Outcome::failed;
}

// Sends one request: a single score, or a run of events from the front of the queue. False ends
// the delivery loop of the current pass.
bool OnlineClient::deliverNext() {
    if (!outbox_ || !ensurePlayer()) return false;
    std::vector<OutboxEntry> entries = outbox_->oldest(options_.batchSize);
    waiting_ = outbox_->size();
    if (entries.empty()) return false;
    const OutboxEntry& first = entries.front();
    std::vector<std::int64_t> ids;
    std::string path, body;
    if (first.kind == OutboxEntry::Kind::score) {
        ids.push_back(first.id);
        path = "/v1/boards/" + pathSegment(first.board) + "/scores";
        body = json{{"player", player_}, {"score", first.score}, {"key", first.key}}.dump();
    } else {
        // A batch keeps its key and its events from its first sending on, so a retry is the same batch.
        std::string key = first.key;
        // The run ends at the first score or different key. With two events under key K followed
        // by one without a key, only the first two are sent. Nothing is skipped, so ids[i] belongs
        // to entries[i], which the loop over the events relies on.
        for (const OutboxEntry& e : entries) {
            if (e.kind != OutboxEntry::Kind::event || e.key != first.key) break;
            ids.push_back(e.id);
        }
        // The key must be stored before the batch is sent. Otherwise a retry after a restart could
        // carry another key and count the events twice.
        if (key.empty()) {
            key = newKey();
            if (!outbox_->setKey(ids, key)) return false;
        }
        json events = json::array();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Values that do not parse to an object are sent as an empty one, so a single bad
            // entry does not hold up the batch.
            json values = json::parse(entries[i].values, nullptr, false);
            events.push_back({{"name", entries[i].name}, {"values", values.is_object() ? values : json::object()},
                              {"time", utcText(entries[i].madeAt)}});
        }
        path = "/v1/events";
        body = json{{"player", player_}, {"key", key}, {"events", events}}.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    int status = 0;
    switch (send(path.c_str(), body, status)) {
        case Outcome::failed: return false;
        case Outcome::refused:
            warn_(fmt::format("Online: the server refused {} ({}); dropped", first.kind == OutboxEntry::Kind::score
                                                                               ? fmt::format("the score {} for '{}'", first.score, first.board)
                                                                               : fmt::format("{} events", ids.size()),
                              status));
            break;
        case Outcome::delivered: acknowledged_ += static_cast<std::int64_t>(ids.size()); break;
    }
    // Reached after a refusal as well: the server did answer, and the entries must leave the queue
    // so that those behind them can go.
    online_ = true;
    pause_ = std::chrono::milliseconds(0);
    if (!outbox_->remove(ids)) return false;  // delivered again later, and taken once by its key
    waiting_ = outbox_->size();
    return true;
}

void OnlineClient::serve(const StandingRequest& request) {
    // While the server is known to be away, the device's own times answer at once rather than
    // after a timeout per board.
    if (!online_ && pause_.count() > 0 && Clock::now() < nextAttempt_) {
        request.done(std::nullopt);
        return;
    }
    const std::string board = pathSegment(request.board);
    HttpReply top = http_->get(fmt::format("/v1/boards/{}/top?count={}", board, std::clamp(request.count, 1, 100)));
    // A status other than 200 leaves a null value, which fails the object check just like a
    // malformed body.
    json reply = top.status == 200 ? json::parse(top.body, nullptr, false) : json();
    if (!reply.is_object() || !reply.value("entries", json()).is_array()) {
        noteFailure();
        request.done(std::nullopt);
        return;
    }
    BoardStanding standing;
    standing.online = true;
    standing.players = reply.value("players", 0);
    for (const json& e : reply["entries"]) {
        if (!e.is_object()) continue;
        standing.top.push_back({e.value("rank", std::int64_t{0}), e.value("name", std::string()), e.value("score", std::int64_t{0})});
    }
    // The player's own place is optional: without an account, or when this second request fails,
    // the standing goes out without a rank.
    if (!player_.empty()) {
        HttpReply mine = http_->get(fmt::format("/v1/boards/{}/players/{}?around=0", board, player_));
        json place = mine.status == 200 ? json::parse(mine.body, nullptr, false) : json();
        if (place.is_object() && place.value("rank", json()).is_number_integer()) {
            standing.playerRank = place["rank"].get<std::int64_t>();
            standing.playerBest = place.value("best", std::int64_t{0});
        }
    }
    // The server is back: deliveries need not wait out their pause.
    online_ = true;
    pause_ = std::chrono::milliseconds(0);
    nextAttempt_ = Clock::now();
    request.done(standing);
}

// A pause of 0 means no failure since the last success. With the default options the pauses run
// 500, 1000, 2000, 4000, 8000 and 16000 ms, then stay at 30000, since 32000 is over the limit.
void OnlineClient::noteFailure() {
    online_ = false;
    pause_ = pause_.count() == 0 ? options_.firstRetry : std::min(pause_ * 2, options_.longestRetry);
    nextAttempt_ = Clock::now() + pause_;
}

}  // namespace zh
