#pragma once
// The game's link to zonehop-server. Everything slow happens on its own worker thread: what the
// game hands over goes first into the outbox (an SQLite file in the data folder), then to the
// server in the order it was made, each score under its own idempotency key and each batch of
// events under the batch's key, so that a delivery retried after a lost answer counts once; an
// entry leaves the outbox only when the server acknowledged it. While the server cannot be reached
// the worker waits longer and longer (up to a limit) before trying again; nothing is dropped but
// what the server refuses for good (a 4xx other than 401 and 429), with a warning.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/services/analytics_service.h"
#include "platform/services/http_transport.h"
#include "platform/services/leaderboard_service.h"
#include "platform/services/outbox.h"

namespace zh {

struct OnlineOptions {
    std::string url;                                     // the server, e.g. http://127.0.0.1:8080
    std::filesystem::path outboxFile;                    // <data folder>/outbox.db
    std::string playerName;                              // asked for at registration; empty: the server picks one
    std::chrono::milliseconds timeout{3000};             // connect, and each read or write
    std::chrono::milliseconds firstRetry{500};           // pause after the first failed delivery
    std::chrono::milliseconds longestRetry{30000};       // the pause doubles up to this
    int batchSize = 50;                                  // events in one request
};

class OnlineClient {
public:
    // Starts the worker. A warning (an entry refused for good, the outbox not writable) goes to
    // `warn` from the worker thread; the services pass it on to the main thread's log.
    OnlineClient(OnlineOptions options, std::function<void(std::string)> warn);
    ~OnlineClient();  // stores what was handed over but not yet stored, then stops the worker
    OnlineClient(const OnlineClient&) = delete;
    OnlineClient& operator=(const OnlineClient&) = delete;

    // Hand over one score or event; return at once. Safe from any thread.
    void submitScore(std::string_view board, std::int64_t score);
    void sendEvent(std::string_view name, const AnalyticsValues& values);

    // Asks the server for a board's best `count` and this player's place; `done` runs on the worker
    // thread with the standing, or with none when the server cannot be reached.
    using StandingDone = std::function<void(std::optional<BoardStanding>)>;
    void fetchStanding(std::string_view board, int count, StandingDone done);

    bool online() const { return online_.load(); }           // the last exchange with the server worked
    std::int64_t waiting() const { return waiting_.load(); }  // handed over, not yet acknowledged
    std::int64_t acknowledged() const { return acknowledged_.load(); }  // entries acknowledged since start
    // One sentence for the player about what opening the outbox found; empty when all was well.
    const std::string& playerMessage() const { return playerMessage_; }

private:
    struct StandingRequest {
        std::string board;
        int count;
        StandingDone done;
    };
    enum class Outcome { delivered, failed, refused };  // refused: the server will never take it

    void work();
    void storeIncoming(std::vector<OutboxEntry>& incoming);
    bool deliverNext();  // false when nothing was delivered (empty, or the server is away)
    bool ensurePlayer();
    Outcome send(const char* path, const std::string& body, int& status);
    void serve(const StandingRequest& request);
    void noteFailure();

    OnlineOptions options_;
    std::function<void(std::string)> warn_;
    std::unique_ptr<Outbox> outbox_;  // the worker's alone once it runs
    std::unique_ptr<HttpTransport> http_;  // the worker's alone
    std::string player_, token_;      // the server account, from the outbox's settings
    std::string playerMessage_;       // set before the worker starts, then only read

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<OutboxEntry> incoming_;        // handed over, not yet in the outbox
    std::deque<StandingRequest> requests_;
    bool stopping_ = false;

    std::chrono::steady_clock::time_point nextAttempt_{};
    std::chrono::milliseconds pause_{0};  // 0 after a success
    bool storeFailing_ = false;
    std::atomic<bool> online_{false};
    std::atomic<std::int64_t> waiting_{0};
    std::atomic<std::int64_t> acknowledged_{0};
    std::thread worker_;  // last: starts once everything above exists
};

}  // namespace zh
