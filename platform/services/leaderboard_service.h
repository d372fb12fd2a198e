#pragma once
// The leaderboard service as the game sees it: submit a score to a named board, and ask for a
// board's best score. Results come only from beginFrame(), on the main thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/services/service.h"
#include "platform/services/subscription.h"

namespace zh {

class LeaderboardService : public Service {
public:
    // Hands over one score (this game: hundredths of a second, lower is better); no result is
    // reported, and keeping the best score per player is the service's task.
    virtual void submit(std::string_view board, std::int64_t score) = 0;

    using BestScore = std::function<void(std::optional<std::int64_t>)>;
    // Asks for the best score of a board: `done` gets it (none before the board's first score, or
    // when the service cannot tell) on a later frame, only while the returned subscription lives.
    [[nodiscard]] virtual Subscription requestBest(std::string_view board, BestScore done) = 0;
};

}  // namespace zh
