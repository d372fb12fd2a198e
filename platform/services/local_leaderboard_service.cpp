#include "platform/services/local_leaderboard_service.h"

#include <fmt/format.h>

#include <chrono>

#include "platform/core/log.h"
#include "platform/store/sqlite_handles.h"

namespace zh {

namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS submissions ("
    " id INTEGER PRIMARY KEY,"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " submitted_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS submissions_by_board ON submissions (board, score, id);";

std::int64_t secondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The connection is declared first so that it closes after its statements are finalised.
struct LocalLeaderboardService::Database {
    std::unique_ptr<sqlite::Connection> connection;
    sqlite::Statement insert, best, top, count;

    // Makes a statement ready with the board name bound as text: it never becomes part of the SQL.
    sqlite3_stmt* bind(const sqlite::Statement& s, std::string_view board) const {
        sqlite3_reset(s.get());
        sqlite3_clear_bindings(s.get());
        sqlite3_bind_text(s.get(), 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
        return s.get();
    }
};

LocalLeaderboardService::LocalLeaderboardService(const std::filesystem::path& dataFolder)
    : path_(dataFolder / fileName), db_(std::make_unique<Database>()) {
    std::string error;
    if (!open(error)) {
        log().error(fmt::format("Leaderboard: cannot open {}: {}", path_.string(), error));
        db_.reset();
    }
}

LocalLeaderboardService::~LocalLeaderboardService() = default;

bool LocalLeaderboardService::open(std::string& error) {
    Database& d = *db_;
    sqlite::Failure failure = sqlite::Failure::none;
    d.connection = sqlite::Connection::open(path_.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    if (!d.connection) return false;
    const sqlite::Connection& c = *d.connection;
    bool ready = d.connection->exec("PRAGMA journal_mode=WAL;") == SQLITE_OK && d.connection->exec(schema) == SQLITE_OK;
    if (ready) {
        d.insert = sqlite::Statement(c, "INSERT INTO submissions (board, score, submitted_at) VALUES (?1, ?2, ?3)");
        d.best = sqlite::Statement(c, "SELECT MIN(score) FROM submissions WHERE board = ?1");
        d.top = sqlite::Statement(c, "SELECT score, submitted_at FROM submissions WHERE board = ?1 ORDER BY score, id LIMIT ?2");
        d.count = sqlite::Statement(c, "SELECT COUNT(*) FROM submissions WHERE board = ?1");
        ready = d.insert.ok() && d.best.ok() && d.top.ok() && d.count.ok();
    }
    if (!ready) error = c.error();
    return ready;
}

void LocalLeaderboardService::submit(std::string_view board, std::int64_t score) {
    if (!db_) {
        log().warning(fmt::format("Leaderboard: the score {} for '{}' is lost: no leaderboard file", score, board));
        return;
    }
    sqlite3_stmt* s = db_->bind(db_->insert, board);
    sqlite3_bind_int64(s, 2, score);
    sqlite3_bind_int64(s, 3, secondsSinceEpoch());
    if (db_->insert.run() != SQLITE_DONE)
        log().error(fmt::format("Leaderboard: the score {} for '{}' is lost: {}", score, board, db_->connection->error()));
}

Subscription LocalLeaderboardService::requestBest(std::string_view board, BestScore done) {
    Subscription request = newRequest();
    results_.post([alive = request.watch(), done = std::move(done), score = best(board)] {
        if (!alive.expired()) done(score);
    });
    return request;
}

std::optional<std::int64_t> LocalLeaderboardService::best(std::string_view board) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* s = db_->bind(db_->best, board);
    std::optional<std::int64_t> result;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) result = sqlite3_column_int64(s, 0);
    sqlite3_reset(s);
    return result;
}

std::vector<LeaderboardEntry> LocalLeaderboardService::top(std::string_view board, int count) const {
    std::vector<LeaderboardEntry> result;
    if (!db_ || count <= 0) return result;
    sqlite3_stmt* s = db_->bind(db_->top, board);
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
