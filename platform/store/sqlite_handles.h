#pragma once
// Owners of SQLite handles for the store. Only platform/store sees sqlite3.h. Every value reaches
// SQL through a bound parameter of a prepared statement; exec() is for fixed text only.
#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>

namespace zh::sqlite {

// How to read a failed call: the file's content is bad, or the file merely cannot be used now
// (locked, no permission, I/O error, full disk). Only the first may ever move a file aside.
enum class Failure { none, damaged, unavailable };
Failure classify(int resultCode);

class Connection {
public:
    // Opens `path` with SQLite open flags (SQLITE_OPEN_URI is always added); nullptr on failure,
    // with the reason in `error` and its kind in `failure`.
    static std::unique_ptr<Connection> open(const std::string& path, int flags, std::string& error,
                                            Failure& failure);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return db_; }
    std::uint64_t statementsRun() const { return statements_; }  // counted by SQLite's trace hook
    std::string error() const;                    // the last error, in SQLite's words
    int exec(const char* sql);                    // runs fixed SQL text; the SQLite result code
    bool inTransaction() const { return sqlite3_get_autocommit(db_) == 0; }

private:
    explicit Connection(sqlite3* db);
    sqlite3* db_;
    std::uint64_t statements_ = 0;
};

class Statement {
public:
    Statement() = default;
    Statement(const Connection& connection, const char* sql);  // check ok() afterwards
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }
    Statement& operator=(Statement&& other) noexcept;

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* get() const { return stmt_; }
    int step() { return sqlite3_step(stmt_); }  // SQLITE_ROW, SQLITE_DONE or an error
    // Runs a statement that returns no rows and makes it ready to run again.
    int run();

private:
    sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace zh::sqlite
