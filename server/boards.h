#pragma once
// The boards the server accepts scores for: one per level of the game, each ranking run times in
// hundredths of a second, lower being better.
#include <array>
#include <cstdint>
#include <string_view>

namespace zh::server {

inline constexpr std::array<std::string_view, 10> knownBoards = {
    "leaderboardlevel1besttime", "leaderboardlevel2besttime", "leaderboardlevel3besttime",
    "leaderboardlevel4besttime", "leaderboardlevel5besttime", "leaderboardlevel6besttime",
    "leaderboardlevel7besttime", "leaderboardlevel8besttime", "leaderboardlevel9besttime",
    "leaderboardlevel10besttime",
};

inline constexpr std::int64_t minScore = 100;             // 1 second, in hundredths
inline constexpr std::int64_t maxScore = 24 * 3600 * 100;  // 24 hours, in hundredths

inline bool isKnownBoard(std::string_view name) {
    for (std::string_view board : knownBoards)
        if (board == name) return true;
    return false;
}

}  // namespace zh::server
