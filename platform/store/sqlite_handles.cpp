/*
 * Owns SQLite connections and prepared statements, and sorts result codes into damaged content and
 * a file that can't be used now. Connection::open hands out a connection only once the database
 * has opened; statements are then prepared on it, stepped or run, and finalized by their owner.
 * Statements must be gone before their connection closes, because sqlite3_close refuses to close
 * while any remain.
 */
#include "platform/store/sqlite_handles.h"

namespace zh::sqlite {

Failure classify(int resultCode) {
    // The low byte is the primary code, and open() turns extended codes on. SQLITE_IOERR_WRITE,
    // 778, masks to 10 (SQLITE_IOERR) and so falls to unavailable.
    switch (resultCode & 0xff) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
        return Failure::none;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
        return Failure::damaged;
    default:
        return Failure::unavailable;
    }
}

namespace {

int countStatement(unsigned /*type*/, void* counter, void* /*stmt*/, void* /*sql*/) {
    ++*static_cast<std::uint64_t*>(counter);
    return 0;
}

}  // namespace

std::unique_ptr<Connection> Connection::open(const std::string& path, int flags, std::string& error,
                                             Failure& failure) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags | SQLITE_OPEN_URI, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite can return an error with or without a handle; the message belongs to the handle,
        // so it is copied before the close.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        failure = classify(rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    // A second copy of the game holding the file gets a short wait, never a stalled frame.
    sqlite3_busy_timeout(db, 200);
    return std::unique_ptr<Connection>(new Connection(db));
}

Connection::Connection(sqlite3* db) : db_(db) {
    // SQLite keeps the address of statements_, so a Connection must stay where it was built;
    // deleted copying ensures that.
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, countStatement, &statements_);
}

Connection::~Connection() { sqlite3_close(db_); }

std::string Connection::error() const { return sqlite3_errmsg(db_); }

int Connection::exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

Statement::Statement(const Connection& connection, const char* sql) {
    if (sqlite3_prepare_v3(connection.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        stmt_ = other.stmt_;
        other.stmt_ = nullptr;
    }
    return *this;
}

int Statement::run() {
    int rc = sqlite3_step(stmt_);
    // The reset runs after a failed step too, so the statement can be bound and run again.
    // Bindings survive it.
    sqlite3_reset(stmt_);
    return rc == SQLITE_ROW ? SQLITE_DONE : rc;
}

}  // namespace zh::sqlite
