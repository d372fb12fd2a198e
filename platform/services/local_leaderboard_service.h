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

#include "platform/services/delivery_queue.h"
#include "platform/services/leaderboard_file.h"
#include "platform/services/leaderboard_service.h"

namespace zh {

struct LeaderboardEntry {
    std::int64_t score = 0;        // as submitted (this game: hundredths of a second)
    std::int64_t submittedAt = 0;  // seconds since 1970-01-01 UTC
};

class LocalLeaderboardService : public LeaderboardService {
public:
    static constexpr const char* fileName = "leaderboard.db";  // inside the data folder

    // Opens (or creates) the file in `dataFolder` as carefully as the save file: a damaged file is
    // kept aside and rebuilt from the backup and the sealed scores still readable in it, and
    // playerMessage() says so. When the file cannot be used at all the error is logged and every
    // submission is lost, as with an online service that cannot be reached.
    explicit LocalLeaderboardService(const std::filesystem::path& dataFolder);
    ~LocalLeaderboardService() override;
    LocalLeaderboardService(const LocalLeaderboardService&) = delete;
    LocalLeaderboardService& operator=(const LocalLeaderboardService&) = delete;

    bool ready() const { return db_ != nullptr; }  // the file is open
    // One sentence for the player about what opening found; empty when all was well.
    const std::string& playerMessage() const { return playerMessage_; }
    const std::filesystem::path& path() const { return path_; }

    // Keeps one submission for good. A failed write (disk full, I/O error) is logged once and the
    // submission waits to be written with the next one, or when the service closes.
    void submit(std::string_view board, std::int64_t score) override;
    // Reads the best score now and hands it over at the next beginFrame().
    Subscription requestBest(std::string_view board, BestScore done) override;
    // This device's best `count` times of the board, read now and handed over at the next beginFrame().
    Subscription requestStanding(std::string_view board, int count, Standing done) override;
    void beginFrame(float) override { results_.deliver(); }
    BoardStanding standing(std::string_view board, int count) const;  // read now

    // The best (lowest) score of a board, or none before its first submission.
    std::optional<std::int64_t> best(std::string_view board) const;
    // Up to `count` best submissions of a board, best first; equal scores by submission order.
    std::vector<LeaderboardEntry> top(std::string_view board, int count) const;
    std::int64_t submissionCount(std::string_view board) const;  // every submission kept

private:
    struct Database;
    bool open(const std::filesystem::path& dataFolder, std::string& error);
    std::size_t rebuildFrom(const storefile::OpenReport& report);
    void tell(const storefile::OpenReport& report, std::size_t salvaged);
    bool writePending();
    std::filesystem::path path_;
    std::unique_ptr<Database> db_;
    std::vector<leaderboardfile::Submission> pending_;  // scores not yet written, oldest first
    bool writeFailing_ = false;                          // the last write failed (logged once)
    std::string playerMessage_;
    DeliveryQueue results_;
};

}  // namespace zh
