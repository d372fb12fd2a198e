#pragma once
// The leaderboard service as the game sees it: submit a score to a named board, and ask for a
// board's best score. Results come only from beginFrame(), on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/service.h"
#include "platform/services/subscription.h"

namespace zh {

// Where a board stands, for showing it: the world's board when the service is online, else the
// times kept on this device.
struct BoardStanding {
    struct Row {
        std::int64_t rank = 0;   // 1 for the best
        std::string name;        // the player's name (online), empty for this device's own times
        std::int64_t score = 0;
    };
    bool online = false;                     // the world's board (true) or this device's times
    std::vector<Row> top;                    // best first
    std::optional<std::int64_t> playerRank;  // this player's place on the board, when known
    std::optional<std::int64_t> playerBest;  // this player's best score, when known
    std::int64_t players = 0;                // players on the board (online); times kept (offline)
};

class LeaderboardService : public Service {
public:
    // Hands over one score (this game: hundredths of a second, lower is better); no result is
    // reported, and keeping the best score per player is the service's task.
    virtual void submit(std::string_view board, std::int64_t score) = 0;

    using BestScore = std::function<void(std::optional<std::int64_t>)>;
    // Asks for the best score of a board: `done` gets it (none before the board's first score, or
    // when the service cannot tell) on a later frame, only while the returned subscription lives.
    [[nodiscard]] virtual Subscription requestBest(std::string_view board, BestScore done) = 0;

    using Standing = std::function<void(const BoardStanding&)>;
    // Asks for the best `count` of a board and this player's place on it, delivered like
    // requestBest. A service that keeps no board of others answers with the player's best alone.
    [[nodiscard]] virtual Subscription requestStanding(std::string_view board, int count, Standing done) {
        (void)count;
        return requestBest(board, [done = std::move(done)](std::optional<std::int64_t> best) {
            BoardStanding standing;
            standing.playerBest = best;
            done(standing);
        });
    }
};

}  // namespace zh
