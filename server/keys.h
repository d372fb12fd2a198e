#pragma once
// Where everything lives in Redis. Every key carries a hash tag, so that what one request touches
// together sits in one cluster slot (a board's times, names and seen submissions; a player's
// record and rate counter; the event stream and its seen batches) while different boards and
// players spread over the nodes. `prefix` keeps separate deployments (or tests) apart.
#include <string>
#include <string_view>

namespace zh::server {

struct Keys {
    std::string prefix = "zh";

    std::string boardTimes(std::string_view board) const;   // sorted set: player -> best score
    std::string boardNames(std::string_view board) const;   // hash: player -> name, for showing
    // A submission already taken, by the player's idempotency key.
    std::string boardSeen(std::string_view board, std::string_view player, std::string_view key) const;
    std::string player(std::string_view id) const;          // hash: tokenHash, name, created
    std::string playerRate(std::string_view id) const;      // requests in the current window
    std::string addressRate(std::string_view address) const;
    std::string eventStream() const;                        // the bounded analytics stream
    std::string eventsSeen(std::string_view player, std::string_view key) const;  // a batch taken
};

}  // namespace zh::server
