#pragma once
// The local leaderboard service: every submission (board name, score, time) is kept in an SQLite
// file in the data folder, and the best scores of a board can be read back for an in-game view.
// Every board of this game ranks times, so a lower score is a better one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

struct LeaderboardEntry {
    std::int64_t score = 0;        // as submitted (this game: hundredths of a second)
    std::int64_t submittedAt = 0;  // seconds since 1970-01-01 UTC
};

class LeaderboardService {
public:
    static constexpr const char* fileName = "leaderboard.db";  // inside the data folder

    // Opens (or creates) the file in `dataFolder`. When that fails the error is logged and every
    // submission is lost, as with an online service that cannot be reached.
    explicit LeaderboardService(const std::filesystem::path& dataFolder);
    ~LeaderboardService();
    LeaderboardService(const LeaderboardService&) = delete;
    LeaderboardService& operator=(const LeaderboardService&) = delete;

    bool ready() const { return db_ != nullptr; }  // the file is open
    const std::filesystem::path& path() const { return path_; }

    // Keeps one submission for good; a failed write is logged and the submission lost.
    void submit(std::string_view board, std::int64_t score);
    // The best (lowest) score of a board, or none before its first submission.
    std::optional<std::int64_t> best(std::string_view board) const;
    // Up to `count` best submissions of a board, best first; equal scores by submission order.
    std::vector<LeaderboardEntry> top(std::string_view board, int count) const;
    std::int64_t submissionCount(std::string_view board) const;  // every submission kept

private:
    struct Database;
    bool open(std::string& error);
    std::filesystem::path path_;
    std::unique_ptr<Database> db_;
};

}  // namespace zh
