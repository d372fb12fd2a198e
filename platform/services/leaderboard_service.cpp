/*
 * Stores scores in SQLite and answers questions about them with four statements, prepared once in
 * open() and reused. Each call goes through bind(), which resets the statement and sets the board,
 * then adds its other values, steps and resets. Lower scores rank first. When the file cannot be
 * opened db_ becomes null, and the methods then return empty results or log the lost score. As the
 * statements are shared, calls must not overlap.
 */
#include "platform/services/leaderboard_service.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>

#include "platform/core/log.h"

namespace zh {

namespace {

// Runs at every opening, hence IF NOT EXISTS. The index has the order that top() sorts by, so a
// board's first rows are read without sorting.
constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS submissions ("
    " id INTEGER PRIMARY KEY,"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " submitted_at INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS submissions_by_board ON submissions (board, score, id);";

struct Connection {
    sqlite3* handle = nullptr;
    Connection() = default;
    Connection(const Connection&) = delete;
    // sqlite3_close refuses while statements are still open, so they have to be finalised first. A
    // null handle is harmless.
    ~Connection() { sqlite3_close(handle); }
};

struct Statement {
    sqlite3_stmt* handle = nullptr;
    Statement() = default;
    Statement(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(handle); }
};

std::int64_t secondsSinceEpoch() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The connection is declared first so that it closes after its statements are finalised.
struct LeaderboardService::Database {
    Connection connection;
    Statement insert, best, top, count;

    sqlite3* db() const { return connection.handle; }
    bool prepare(Statement& s, const char* sql) {
        return sqlite3_prepare_v3(db(), sql, -1, SQLITE_PREPARE_PERSISTENT, &s.handle, nullptr) == SQLITE_OK;
    }
    // Binds the board name as text: it never becomes part of the SQL.
    sqlite3_stmt* bind(const Statement& s, std::string_view board) const {
        // The reset must come first: SQLite rejects new bindings on a statement that is still
        // running.
        sqlite3_reset(s.handle);
        sqlite3_clear_bindings(s.handle);
        sqlite3_bind_text(s.handle, 1, board.data(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
        return s.handle;
    }
};

LeaderboardService::LeaderboardService(const std::filesystem::path& dataFolder)
    : path_(dataFolder / fileName), db_(std::make_unique<Database>()) {
    if (!open()) {
        // The message is read before db_ is reset, because it belongs to the connection. SQLite
        // gives a handle even when opening fails, unless it could not allocate one.
        log().error(fmt::format("Leaderboard: cannot open {}: {}", path_.string(),
                                db_->db() ? sqlite3_errmsg(db_->db()) : "out of memory"));
        db_.reset();
    }
}

// Defined here, where Database is a complete type, as its unique_ptr requires.
LeaderboardService::~LeaderboardService() = default;

bool LeaderboardService::open() {
    Database& d = *db_;
    if (sqlite3_open_v2(path_.c_str(), &d.connection.handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return false;
    // Waits up to a second for another connection's lock before giving up.
    sqlite3_busy_timeout(d.db(), 1000);
    // The schema has to run before the statements are prepared, since preparing fails when the
    // table does not exist.
    return sqlite3_exec(d.db(), "PRAGMA journal_mode=WAL;", nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_exec(d.db(), schema, nullptr, nullptr, nullptr) == SQLITE_OK &&
           d.prepare(d.insert, "INSERT INTO submissions (board, score, submitted_at) VALUES (?1, ?2, ?3)") &&
           d.prepare(d.best, "SELECT MIN(score) FROM submissions WHERE board = ?1") &&
           d.prepare(d.top,
                     "SELECT score, submitted_at FROM submissions WHERE board = ?1 ORDER BY score, id LIMIT ?2") &&
           d.prepare(d.count, "SELECT COUNT(*) FROM submissions WHERE board = ?1");
}

void LeaderboardService::submit(std::string_view board, std::int64_t score) {
    if (!db_) {
        log().warning(fmt::format("Leaderboard: the score {} for '{}' is lost: no leaderboard file", score, board));
        return;
    }
    sqlite3_stmt* s = db_->bind(db_->insert, board);
    sqlite3_bind_int64(s, 2, score);
    sqlite3_bind_int64(s, 3, secondsSinceEpoch());
    if (sqlite3_step(s) != SQLITE_DONE)
        log().error(fmt::format("Leaderboard: the score {} for '{}' is lost: {}", score, board, sqlite3_errmsg(db_->db())));
    sqlite3_reset(s);
}

std::optional<std::int64_t> LeaderboardService::best(std::string_view board) const {
    if (!db_) return std::nullopt;
    sqlite3_stmt* s = db_->bind(db_->best, board);
    std::optional<std::int64_t> result;
    // MIN over no rows still returns one row, holding NULL. Without the type check an unknown
    // board would have a best score of 0.
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) result = sqlite3_column_int64(s, 0);
    // Ends the read; a statement left on its row would keep its read transaction open.
    sqlite3_reset(s);
    return result;
}

std::vector<LeaderboardEntry> LeaderboardService::top(std::string_view board, int count) const {
    std::vector<LeaderboardEntry> result;
    // SQLite takes a negative LIMIT as no limit, so such counts stop here.
    if (!db_ || count <= 0) return result;
    sqlite3_stmt* s = db_->bind(db_->top, board);
    // Equal scores go by id: with 50 (id 4), 50 (id 2) and 40 (id 7), a count of 2 gives ids 7 and
    // 2.
    sqlite3_bind_int(s, 2, count);
    while (sqlite3_step(s) == SQLITE_ROW) result.push_back({sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1)});
    sqlite3_reset(s);
    return result;
}

std::int64_t LeaderboardService::submissionCount(std::string_view board) const {
    if (!db_) return 0;
    sqlite3_stmt* s = db_->bind(db_->count, board);
    // COUNT gives a row even for an unknown board, so the other 0 stands for a failed read.
    std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

}  // namespace zh
