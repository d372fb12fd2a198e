/*
 * Writes, checks and repairs the sealed file of scores. The storefile functions open, create and
 * convert the database, while this code supplies the layout and the test of its contents.
 * checkFile() fills a Summary that mirrors the meta table, and add() builds the next count and sum
 * from it without reading them back, so a Summary must stay with the file it came from. salvage()
 * and upgradeFirstLayout() share the row reader and the seal with the normal path.
 */
#include "platform/services/leaderboard_file.h"

#include <fmt/format.h>

#include <optional>

#include "platform/store/fnv.h"

namespace zh::leaderboardfile {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;
using storefile::Verdict;

// Count and sum start at 0 to agree with an empty table. readMeta() also needs a 'storeId' row,
// which this script does not insert.
const storefile::FileFormat format{
    0x5a484c42,  // "ZHLB"
    1,
    "CREATE TABLE submissions(id INTEGER PRIMARY KEY, board TEXT NOT NULL, score INTEGER NOT NULL,"
    " submitted_at INTEGER NOT NULL, seal INTEGER NOT NULL);"
    "CREATE INDEX submissions_by_board ON submissions(board, score, id);"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO meta(name, value) VALUES('count', 0), ('sum', 0);",
    "leaderboard file"};

namespace {

// A row as SQLite returns it, or nothing when a column has the wrong type.
std::optional<Submission> rowAt(sqlite3_stmt* s, std::uint64_t& sealFound) {
    // SQLite lets an ordinary INTEGER column hold text or a blob, and reading that as an integer
    // would quietly convert it, often to 0. The stored types are therefore checked before any
    // value is read.
    if (sqlite3_column_type(s, 0) != SQLITE_INTEGER || sqlite3_column_type(s, 1) != SQLITE_TEXT ||
        sqlite3_column_type(s, 2) != SQLITE_INTEGER || sqlite3_column_type(s, 3) != SQLITE_INTEGER ||
        sqlite3_column_type(s, 4) != SQLITE_INTEGER)
        return std::nullopt;
    // The length comes from SQLite, not from a terminator, so a board name with a zero byte inside
    // is kept whole and its seal still matches.
    Submission row{sqlite3_column_int64(s, 0),
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                               static_cast<std::size_t>(sqlite3_column_bytes(s, 1))),
                   sqlite3_column_int64(s, 2), sqlite3_column_int64(s, 3)};
    // SQLite integers are signed, so a seal is stored with the same 64 bits: 2^64 - 1 is kept as
    // -1, and this cast turns it back.
    sealFound = static_cast<std::uint64_t>(sqlite3_column_int64(s, 4));
    return row;
}

// The column order is the one rowAt() expects. Ordering by id makes the last row read the one with
// the highest id, which readRows() relies on for lastId.
constexpr const char* selectRows = "SELECT id, board, score, submitted_at, seal FROM submissions ORDER BY id";

Verdict readMeta(const Connection& c, Summary& summary, std::uint64_t& count, std::uint64_t& sum) {
    Statement s(c, "SELECT name, value FROM meta");
    if (!s.ok()) return storefile::prepareFailed(c, "the file's seals could not be read");
    // One bit for each name: 1 for storeId, 2 for count, 4 for sum. Only 7 means all three were
    // there; without the sum it ends at 3. Other names are ignored.
    int found = 0, rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER)
            return Verdict::damaged("the file's seals are malformed");
        std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        auto value = static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 1));
        if (name == "storeId") {
            summary.storeId = value;
            found |= 1;
        } else if (name == "count") {
            count = value;
            found |= 2;
        } else if (name == "sum") {
            sum = value;
            found |= 4;
        }
    }
    // The loop also stops on a read error, which must not pass for the end of the table.
    if (rc != SQLITE_DONE) return storefile::failed(c, rc, "the file's seals could not be read");
    if (found != 7) return Verdict::damaged("the file's seals are missing");
    return {};
}

// Needs summary.storeId from readMeta() first, as every seal is computed from it. Count and sum
// are built up from what the summary already holds, so they must start at 0.
Verdict readRows(const Connection& c, Summary& summary) {
    Statement s(c, selectRows);
    if (!s.ok()) return storefile::prepareFailed(c, "the scores could not be read");
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        std::uint64_t sealFound = 0;
        auto row = rowAt(s.get(), sealFound);
        if (!row) return Verdict::damaged("a score is malformed");
        if (seal(summary.storeId, *row) != sealFound)
            return Verdict::damaged(fmt::format("the score {} of '{}' does not match its seal", row->score, row->board));
        ++summary.count;
        summary.sum += sealFound;
        summary.lastId = row->id;
    }
    if (rc != SQLITE_DONE) return storefile::failed(c, rc, "the scores could not be read");
    return {};
}

}  // namespace

// Each step starts from the hash so far, so both the values and their order matter; changing
// either invalidates the seals in existing files. Starting with the file's id ties a row to its
// own file, and the length before the board's name marks where the name ends.
std::uint64_t seal(std::uint64_t storeId, const Submission& s) {
    std::uint64_t h = fnv1aLong(storeId, fnvOffsetBasis);
    h = fnv1aLong(static_cast<std::uint64_t>(s.id), h);
    h = fnv1aWord(static_cast<std::uint32_t>(s.board.size()), h);
    h = fnv1a(s.board, h);
    h = fnv1aLong(static_cast<std::uint64_t>(s.score), h);
    return fnv1aLong(static_cast<std::uint64_t>(s.submittedAt), h);
}

Verdict checkFile(const fs::path& path, std::unique_ptr<Connection>& connection, Summary& summary) {
    auto contents = [&summary](const Connection& c, std::uint64_t& storeId) {
        // Clears whatever the caller's summary held, since readRows() adds to it.
        summary = {};
        std::uint64_t count = 0, sum = 0;
        if (auto v = readMeta(c, summary, count, sum); !v.ok()) return v;
        if (auto v = readRows(c, summary); !v.ok()) return v;
        // Seals alone cannot show that a whole row is gone. If three were kept and one was
        // removed, the count gives 2 against 3; if another sealed row took its place, the sum
        // gives it away.
        if (summary.count != count || summary.sum != sum)
            return Verdict::damaged(fmt::format("it holds {} scores where {} were kept", summary.count, count));
        storeId = summary.storeId;
        return Verdict{};
    };
    return storefile::checkDatabase(path, format, contents, connection);
}

Verdict createEmptyFile(const fs::path& path) {
    std::uint64_t storeId = 0;
    return storefile::createDatabase(path, format, nullptr, storeId);
}

Verdict add(Connection& c, Summary& summary, const Submission& s) {
    const std::uint64_t rowSeal = seal(summary.storeId, s);
    Statement insert(c, "INSERT INTO submissions(id, board, score, submitted_at, seal) VALUES(?1, ?2, ?3, ?4, ?5)");
    // One statement updates both rows: 'count' takes ?1 and 'sum' takes ?2. The WHERE keeps
    // storeId out of the ELSE branch.
    Statement counts(c, "UPDATE meta SET value = CASE name WHEN 'count' THEN ?1 ELSE ?2 END WHERE name IN ('count', 'sum')");
    if (!insert.ok() || !counts.ok()) return Verdict::unavailable(c.error());
    sqlite3_bind_int64(insert.get(), 1, s.id);
    // SQLITE_STATIC means SQLite does not copy the name, so `s` must stay unchanged until the
    // insert has run.
    sqlite3_bind_text(insert.get(), 2, s.board.data(), static_cast<int>(s.board.size()), SQLITE_STATIC);
    sqlite3_bind_int64(insert.get(), 3, s.score);
    sqlite3_bind_int64(insert.get(), 4, s.submittedAt);
    sqlite3_bind_int64(insert.get(), 5, static_cast<std::int64_t>(rowSeal));
    sqlite3_bind_int64(counts.get(), 1, static_cast<std::int64_t>(summary.count + 1));
    sqlite3_bind_int64(counts.get(), 2, static_cast<std::int64_t>(summary.sum + rowSeal));
    // The chain stops at the first failure. BEGIN IMMEDIATE takes the write lock at once, so a
    // competing writer is met before anything has changed.
    bool ok = c.exec("BEGIN IMMEDIATE") == SQLITE_OK && insert.run() == SQLITE_DONE && counts.run() == SQLITE_DONE &&
              c.exec("COMMIT") == SQLITE_OK;
    if (!ok) {
        // Copied before the rollback, which would replace SQLite's last error. There may be
        // nothing to roll back: BEGIN itself can fail, and SQLite ends the transaction by itself
        // on some errors.
        std::string error = c.error();
        if (c.inTransaction()) c.exec("ROLLBACK");
        return Verdict::unavailable(error);
    }
    ++summary.count;
    summary.sum += rowSeal;
    summary.lastId = s.id;
    return {};
}

std::vector<Submission> salvage(const fs::path& damagedFile) {
    std::vector<Submission> found;
    storefile::readDamagedCopy(damagedFile, [&found](const Connection& c) {
        Summary summary;
        std::uint64_t count = 0, sum = 0;
        // Without the file's id no seal can be recomputed, so nothing is salvaged.
        if (!readMeta(c, summary, count, sum).ok()) return;
        Statement s(c, selectRows);
        while (s.ok() && s.step() == SQLITE_ROW) {
            std::uint64_t sealFound = 0;
            auto row = rowAt(s.get(), sealFound);
            // Each row is judged by its own seal. The stored count and sum are not compared, as a
            // damaged file may well disagree with them.
            if (row && seal(summary.storeId, *row) == sealFound) found.push_back(std::move(*row));
        }
    });
    return found;
}

bool upgradeFirstLayout(const fs::path& path) {
    // True only when all four conditions hold. A converted file has a meta table and a fifth
    // column, so it does not match again.
    constexpr const char* firstLayout =
        "SELECT (SELECT application_id FROM pragma_application_id) = 0"
        " AND (SELECT COUNT(*) FROM sqlite_schema WHERE name = 'meta') = 0"
        " AND (SELECT group_concat(name) FROM pragma_table_info('submissions')) = 'id,board,score,submitted_at'"
        " AND (SELECT integrity_check FROM pragma_integrity_check) = 'ok'";
    return storefile::convertInPlace(path, format, firstLayout, [](Connection& c) {
        Summary summary{storefile::newStoreId(), 0, 0, 0};
        // SQLite refuses to add a NOT NULL column without a default; the 0 is only there until the
        // loop below writes the real seals.
        if (c.exec("ALTER TABLE submissions ADD COLUMN seal INTEGER NOT NULL DEFAULT 0;"
                   "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;") != SQLITE_OK)
            return false;
        // The constant 0 stands in for the seal, so that rowAt() finds its five integer and text
        // columns.
        Statement rows(c, "SELECT id, board, score, submitted_at, 0 FROM submissions ORDER BY id");
        Statement put(c, "UPDATE submissions SET seal = ?1 WHERE id = ?2");
        if (!rows.ok() || !put.ok()) return false;
        int rc;
        while ((rc = rows.step()) == SQLITE_ROW) {
            std::uint64_t ignored = 0;
            auto row = rowAt(rows.get(), ignored);
            if (!row) return false;
            std::uint64_t rowSeal = seal(summary.storeId, *row);
            sqlite3_bind_int64(put.get(), 1, static_cast<std::int64_t>(rowSeal));
            sqlite3_bind_int64(put.get(), 2, row->id);
            if (put.run() != SQLITE_DONE) return false;
            ++summary.count;
            summary.sum += rowSeal;
        }
        Statement meta(c, "INSERT INTO meta(name, value) VALUES('storeId', ?1), ('count', ?2), ('sum', ?3)");
        // If reading stopped early, some rows would have no seal, so meta is written only after
        // the last row.
        if (rc != SQLITE_DONE || !meta.ok()) return false;
        sqlite3_bind_int64(meta.get(), 1, static_cast<std::int64_t>(summary.storeId));
        sqlite3_bind_int64(meta.get(), 2, static_cast<std::int64_t>(summary.count));
        sqlite3_bind_int64(meta.get(), 3, static_cast<std::int64_t>(summary.sum));
        return meta.run() == SQLITE_DONE;
    });
}

}  // namespace zh::leaderboardfile
