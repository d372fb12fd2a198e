/*
 * Keeps submitted scores in an SQLite file and answers questions about a board from it. Opening
 * checks the file, falls back on a backup when it has to, adds what can be salvaged and prepares
 * three read statements; if any of that leaves no usable database, db_ becomes null and every
 * method copes without it. A submission goes through pending_, which writePending() empties oldest
 * first, so a failed write delays later scores instead of reordering them. Reads run at once
 * against the file and do not see scores still in pending_; the request methods only postpone
 * handing over the result until beginFrame().
 */
#include "platform/services/local_leaderboard_service.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/core/log.h"
#include "platform/services/leaderboard_file.h"
#include "platform/store/sqlite_handles.h"

namespace zh {

namespace {

namespace fs = std::filesystem;
using Outcome = storefile::OpenReport::Outcome;

std::int64_t secondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The connection is declared first so that it closes after its statements are finalised.
struct LocalLeaderboardService::Database {
    std::unique_ptr<sqlite::Connection> connection;
    leaderboardfile::Summary summary;  // of the file as it stands: the count and seal sum it holds
    storefile::GenerationMark mark;    // the count of the last submission that returned
    sqlite::Statement best, top, count;

    // Makes a statement ready with the board name bound as text: it never becomes part of the SQL.
    sqlite3_stmt* bind(const sqlite::Statement& s, std::string_view board) const {
        // The reset has to come first, since SQLite refuses to bind to a statement that has been
        // stepped and not reset. SQLITE_TRANSIENT makes SQLite copy the name, so the view need not
        // outlive the call, and the explicit length means it need not end in a zero.
        sqlite3_reset(s.get());
        sqlite3_clear_bindings(s.get());
        sqlite3_bind_text(s.get(), 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
        return s.get();
    }
};

LocalLeaderboardService::LocalLeaderboardService(const std::filesystem::path& dataFolder)
    : path_(dataFolder / fileName), db_(std::make_unique<Database>()) {
    std::string error;
    if (!open(dataFolder, error)) {
        log().error(fmt::format("Leaderboard: cannot open {}: {}; scores will not be kept", path_.string(), error));
        playerMessage_ = "Leaderboard times cannot be kept on this device: the leaderboard file cannot be used.";
        // A null db_ is the one sign of a failed opening: ready(), submit(), the reads and the
        // destructor all test it.
        db_.reset();
    }
}

// The last try for scores whose earlier writes failed; those that fail again here go with the
// service.
LocalLeaderboardService::~LocalLeaderboardService() {
    if (db_ && !pending_.empty()) writePending();
}

bool LocalLeaderboardService::open(const fs::path& dataFolder, std::string& error) {
    Database& d = *db_;
    leaderboardfile::upgradeFirstLayout(path_);
    storefile::KeptFile kept{path_, dataFolder / "leaderboard.backup.db", dataFolder / "leaderboard.generation",
                             [&d](const fs::path& path, std::unique_ptr<sqlite::Connection>& c, storefile::Identity& id) {
                                 // The check also fills d.summary, which rebuildFrom() and the
                                 // mark below go on to use. The identity built from it is the same
                                 // pair, store id and count, that is written to the mark.
                                 storefile::Verdict v = leaderboardfile::checkFile(path, c, d.summary);
                                 id = {d.summary.storeId, d.summary.count};
                                 return v;
                             },
                             leaderboardfile::createEmptyFile};
    storefile::OpenReport report;
    storefile::Verdict v = storefile::openKept(kept, report, d.connection);
    if (!v.ok()) {
        error = v.problem;
        return false;
    }
    std::size_t salvaged = 0;
    if (report.outcome == Outcome::restored || report.outcome == Outcome::startedFreshAfterDamage)
        salvaged = rebuildFrom(report);
    tell(report, salvaged);
    // Written after the salvage, so that the mark holds the count with the recovered scores in it.
    // A failure here is only logged, because scores can still be kept without the mark.
    if (!d.mark.open(kept.mark) || !d.mark.write({d.summary.storeId, d.summary.count}))
        log().warning(fmt::format("Leaderboard: the count cannot be kept in {}; a lost score could go unnoticed",
                                  kept.mark.string()));
    const sqlite::Connection& c = *d.connection;
    d.best = sqlite::Statement(c, "SELECT MIN(score) FROM submissions WHERE board = ?1");
    d.top = sqlite::Statement(c, "SELECT score, submitted_at FROM submissions WHERE board = ?1 ORDER BY score, id LIMIT ?2");
    d.count = sqlite::Statement(c, "SELECT COUNT(*) FROM submissions WHERE board = ?1");
    if (!d.best.ok() || !d.top.ok() || !d.count.ok()) {
        error = c.error();
        return false;
    }
    return true;
}

// Scores made since the last backup may still sit, sealed and readable, in the damaged file: they
// come back too, so that only what the damage itself destroyed is lost.
std::size_t LocalLeaderboardService::rebuildFrom(const storefile::OpenReport& report) {
    if (report.damagedFile.empty()) return 0;
    Database& d = *db_;
    // Taken before the loop because lastId moves on with each score added. If the backup ends at
    // id 40 and the damaged file yields 39, 40, 42 and 43, the first two are skipped as already
    // restored and the others are added as 41 and 42. After a fresh start nothing was restored, so
    // every salvaged score is added.
    const std::int64_t restoredUpTo = d.summary.lastId;
    std::size_t added = 0;
    for (leaderboardfile::Submission& s : leaderboardfile::salvage(report.damagedFile)) {
        bool inBackup = report.outcome == Outcome::restored && s.id <= restoredUpTo;
        if (inBackup) continue;
        s.id = d.summary.lastId + 1;
        // The first failed write ends the salvage, and the scores added before it stay and are
        // counted.
        if (!leaderboardfile::add(*d.connection, d.summary, s).ok()) break;
        ++added;
    }
    return added;
}

void LocalLeaderboardService::tell(const storefile::OpenReport& report, std::size_t salvaged) {
    const std::string file = path_.string();
    const std::string kept = report.damagedFile.empty() ? "" : "; it was kept as " + report.damagedFile.string();
    const std::string readBack = salvaged ? fmt::format(", and {} later scores were read back from it", salvaged) : "";
    switch (report.outcome) {
    case Outcome::fresh:
    case Outcome::opened:
    case Outcome::unavailable:
        return;
    case Outcome::restored:
        log().warning(fmt::format("Leaderboard: {} was {} ({}){}; the backup was restored{}", file,
                                  report.damagedFile.empty() ? "missing" : "damaged", report.problem, kept, readBack));
        break;
    case Outcome::startedFreshAfterDamage:
        log().warning(fmt::format("Leaderboard: {} was damaged ({}){}; {}, so it starts empty{}", file, report.problem,
                                  kept, report.backupNote, readBack));
        break;
    case Outcome::rolledBack:
        log().warning(fmt::format("Leaderboard: {} lost its latest scores after an interruption ({}){}", file,
                                  report.problem, report.damagedFile.empty() ? "" : "; its -wal file was kept as " + report.damagedFile.string()));
        playerMessage_ = "Some of your latest leaderboard times could not be read back after the game was interrupted.";
        return;
    }
    playerMessage_ = salvaged || report.outcome == Outcome::restored
                         ? "Your leaderboard times could not be read, so they were rebuilt from the last backup "
                           "and what could still be read. The damaged file was kept."
                         : "Your leaderboard times could not be read and there is no good backup, so the "
                           "leaderboard starts empty. The damaged file was kept.";
}

// Needs an open database. Ids are given here and not in submit(), so each one follows the last id
// in the file however long the score has waited. A score leaves pending_ only after it has been
// written, and the first failure stops the loop to keep the order.
bool LocalLeaderboardService::writePending() {
    Database& d = *db_;
    while (!pending_.empty()) {
        leaderboardfile::Submission& s = pending_.front();
        s.id = d.summary.lastId + 1;
        storefile::Verdict v = leaderboardfile::add(*d.connection, d.summary, s);
        if (!v.ok()) {
            if (!writeFailing_)
                log().error(fmt::format("Leaderboard: the score {} for '{}' cannot be written ({}); it is kept and "
                                        "written with the next score", s.score, s.board, v.problem));
            writeFailing_ = true;
            return false;
        }
        // Follows the write, since a mark ahead of the file would count a score that was never
        // stored.
        d.mark.write({d.summary.storeId, d.summary.count});
        pending_.erase(pending_.begin());
    }
    if (writeFailing_) log().info("Leaderboard: writing scores works again");
    writeFailing_ = false;
    return true;
}

void LocalLeaderboardService::submit(std::string_view board, std::int64_t score) {
    if (!db_) {
        log().warning(fmt::format("Leaderboard: the score {} for '{}' is lost: no leaderboard file", score, board));
        return;
    }
    // A score that could not be written waits (a bounded number of them) for the next write.
    constexpr std::size_t maxPending = 1000;
    if (pending_.size() >= maxPending) {
        log().error(fmt::format("Leaderboard: the score {} for '{}' is lost: {} scores already wait to be written",
                                score, board, pending_.size()));
        return;
    }
    // The id 0 is a placeholder that writePending() replaces. The time is taken now, so a score
    // written late still carries the moment it was submitted.
    pending_.push_back({0, std::string(board), score, secondsSinceEpoch()});
    writePending();
}

Subscription LocalLeaderboardService::requestBest(std::string_view board, BestScore done) {
    Subscription request = newRequest();
    // The score is read while the callback is being queued, so one submitted before the next
    // beginFrame() is not in the answer. The callback holds only a watch on the request: once the
    // caller drops the subscription, the watch expires and `done` is not called.
    results_.post([alive = request.watch(), done = std::move(done), score = best(board)] {
        if (!alive.expired()) done(score);
    });
    return request;
}

Subscription LocalLeaderboardService::requestStanding(std::string_view board, int count, Standing done) {
    Subscription request = newRequest();
    results_.post([alive = request.watch(), done = std::move(done), now = standing(board, count)] {
        if (!alive.expired()) done(now);
    });
    return request;
}

BoardStanding LocalLeaderboardService::standing(std::string_view board, int count) const {
    BoardStanding result;
    std::int64_t rank = 0;
    // Ranks simply count rows, so equal scores get different ones: 3000, 3000 and 3120 become 1, 2
    // and 3.
    for (const LeaderboardEntry& e : top(board, count)) result.top.push_back({++rank, "", e.score});
    result.playerBest = best(board);
    if (result.playerBest) result.playerRank = 1;  // every time kept here is this player's
    // Counts all submissions of the board, not just the rows above: ten kept times with a `count`
    // of 3 give three rows and 10 here.
    result.players = submissionCount(board);
    return result;
}

std::optional<std::int64_t> LocalLeaderboardService::best(std::string_view board) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* s = db_->bind(db_->best, board);
    std::optional<std::int64_t> result;
    // MIN over no rows still returns one row, holding NULL, so an empty board is recognised by the
    // column type.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) result = sqlite3_column_int64(s, 0);
    // A statement left on a row keeps its read transaction open until it is reset.
    sqlite3_reset(s);
    return result;
}

std::vector<LeaderboardEntry> LocalLeaderboardService::top(std::string_view board, int count) const {
    std::vector<LeaderboardEntry> result;
    // A negative LIMIT means no limit to SQLite, so such a count must be stopped here.
    if (!db_ || count <= 0) return result;
    sqlite3_stmt* s = db_->bind(db_->top, board);
    // Has to follow bind(), which clears all bindings.
    sqlite3_bind_int(s, 2, count);
    while (sqlite3_step(s) == SQLITE_ROW) result.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_reset(s);
    return result;
}

std::int64_t LocalLeaderboardService::submissionCount(std::string_view board) const {
    if (!db_) return 0;
    sqlite3_stmt* s = db_->bind(db_->count, board);
    std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

}  // namespace zh
