#pragma once
// The online leaderboard and analytics services: what the game hands over is kept by the local
// services as before (so the device's own bests and event file stay as they are) and also goes to
// zonehop-server through the OnlineClient's outbox. A board's standing comes from the server when
// it answers, else from this device's times, and says which. Results and warnings reach the game
// only in beginFrame(), on the main thread; no call waits for the network.
#include <memory>

#include "platform/services/delivery_queue.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/services/online_client.h"

namespace zh {

// Warnings of the worker, logged on the main thread at the next frame.
class OnlineWarnings {
public:
    std::function<void(std::string)> sink();  // hand to the OnlineClient; lives as long as any copy
    void deliver();

private:
    std::shared_ptr<DeliveryQueue> queue_ = std::make_shared<DeliveryQueue>();
};

class OnlineLeaderboardService : public LeaderboardService {
public:
    OnlineLeaderboardService(OnlineClient& client, LocalLeaderboardService& local, OnlineWarnings& warnings)
        : client_(client), local_(local), warnings_(warnings) {}

    void submit(std::string_view board, std::int64_t score) override;
    // The player's best as this device knows it: every score the player made passes through here.
    Subscription requestBest(std::string_view board, BestScore done) override { return local_.requestBest(board, std::move(done)); }
    Subscription requestStanding(std::string_view board, int count, Standing done) override;
    void beginFrame(float realSeconds) override;

    OnlineClient& client() { return client_; }
    LocalLeaderboardService& local() { return local_; }

private:
    OnlineClient& client_;
    LocalLeaderboardService& local_;
    OnlineWarnings& warnings_;
    // Shared with the worker's callbacks, which may outlive a request but never the queue.
    std::shared_ptr<DeliveryQueue> results_ = std::make_shared<DeliveryQueue>();
};

class OnlineAnalyticsService : public AnalyticsService {
public:
    OnlineAnalyticsService(OnlineClient& client, LocalAnalyticsService& local) : client_(client), local_(local) {}
    void event(std::string_view name, const AnalyticsValues& values = {}) override;
    void beginFrame(float realSeconds) override { local_.beginFrame(realSeconds); }
    LocalAnalyticsService& local() { return local_; }

private:
    OnlineClient& client_;
    LocalAnalyticsService& local_;
};

}  // namespace zh
