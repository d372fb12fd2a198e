/*
 * Judges, creates, copies and converts SQLite files for callers that supply the format and the
 * contents checks. A check goes from cheap to costly: link, size and header bytes, then an open
 * connection, the integrity check, the format numbers and the caller's own check, and the first
 * failure ends it. Results travel as a Verdict that keeps damage apart from a file that merely
 * cannot be used now. Creating and copying first clear the target path with its side files, and
 * both creating and converting set the format numbers in the same transaction as the data.
 */
#include "platform/store/checked_file.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <random>

#include "platform/store/save_files.h"

namespace zh::storefile {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

namespace {

// Size and the 16-byte SQLite header, before SQLite sees the file: SQLite takes an empty file for
// an empty database and would quietly start writing into it.
Verdict checkHeader(const fs::path& path) {
    // This comes first because the status, size and read calls below all follow links and would
    // judge the link's target instead.
    std::string link = savefiles::linkProblem(path);
    if (!link.empty()) return Verdict::unavailable(link);
    std::error_code ec;
    // Only a regular file is a database: a FIFO would block the read below, a directory never opens.
    if (fs::status(path, ec).type() != fs::file_type::regular)
        return Verdict::unavailable(fmt::format("{} is not a regular file", path.string()));
    auto size = fs::file_size(path, ec);
    if (ec) return Verdict::unavailable(fmt::format("cannot read its size: {}", ec.message()));
    if (size == 0) return Verdict::damaged("the file is empty");
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Verdict::unavailable("cannot read the file");
    in.read(header, sizeof header);
    // The literal's closing NUL is the 16th byte of the SQLite header, so all 16 bytes are
    // compared. A 10-byte file gives a gcount of 10 and is damaged before memcmp runs.
    if (in.gcount() != sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
        return Verdict::damaged("the file is not a database");
    return {};
}

Verdict checkIntegrity(const Connection& c) {
    Statement s(c, "PRAGMA integrity_check");
    if (!s.ok()) return prepareFailed(c, "the integrity check could not run");
    std::vector<std::string> findings;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(s.get(), 0);
        findings.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    // Leaving the loop on anything but SQLITE_DONE means the check itself broke off, so findings
    // gathered so far prove nothing and the code decides the verdict.
    if (rc != SQLITE_DONE) return failed(c, rc, "the integrity check failed");
    // A sound database gives exactly one row, "ok"; otherwise each row is a finding, and the first
    // one goes into the message. No rows at all counts as damage too.
    if (findings.size() == 1 && findings[0] == "ok") return {};
    return Verdict::damaged(fmt::format("the integrity check found: {}", findings.empty() ? "nothing" : findings[0]));
}

Verdict readPragma(const Connection& c, const char* sql, std::int64_t& value) {
    Statement s(c, sql);
    if (!s.ok()) return prepareFailed(c, "the file header could not be read");
    int rc = s.step();
    if (rc != SQLITE_ROW) return failed(c, rc, "the file header could not be read");
    value = sqlite3_column_int64(s.get(), 0);
    return {};
}

Verdict checkFormat(const Connection& c, const FileFormat& format) {
    std::int64_t application = 0, version = 0;
    if (auto v = readPragma(c, "PRAGMA application_id", application); !v.ok()) return v;
    // The application id is compared before the version, because a version number means something
    // only within one kind of file.
    if (application != format.applicationId)
        return Verdict::damaged(fmt::format("the database is not a {} of this game", format.kindName));
    if (auto v = readPragma(c, "PRAGMA user_version", version); !v.ok()) return v;
    // The match is exact: a higher version is refused just as a lower one is. An older layout
    // passes only after its version has been raised, as convertInPlace does.
    if (version != format.version)
        return Verdict::damaged(fmt::format("the format is {}, this game reads {}", version, format.version));
    return {};
}

// The store id as the main file alone holds it, ignoring any -wal file: a -wal file that belongs
// to this file replays to the same id. Nothing when the main file alone cannot be read (it may be
// mid-checkpoint, which its own -wal completes); the other checks then decide.
std::optional<std::uint64_t> storeIdWithoutWal(const fs::path& path) {
    std::string error;
    sqlite::Failure failure;
    // With immutable=1 SQLite assumes that the file cannot change, so it takes no locks and does
    // not look for a -wal. The path is escaped so that a '?' in a folder name does not start the
    // parameters early.
    std::string uri = "file:" + savefiles::uriPath(path) + "?immutable=1";
    auto c = Connection::open(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, error, failure);
    if (!c) return std::nullopt;
    Statement s(*c, "SELECT value FROM meta WHERE name = 'storeId'");
    if (!s.ok() || s.step() != SQLITE_ROW) return std::nullopt;
    return static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 0));
}

}  // namespace

std::uint64_t newStoreId() {
    std::random_device device;
    // Two 32-bit draws fill the high and low halves: 1 and 2 give 0x0000000100000002. A zero
    // result is drawn again.
    std::uint64_t id = 0;
    while (id == 0) id = (std::uint64_t{device()} << 32) ^ device();
    return id;
}

Verdict failed(const Connection& c, int rc, std::string_view doing) {
    // The low byte of an extended code is its primary code, so variants of SQLITE_ERROR match as
    // well: 769 & 0xff is 1.
    bool damaged = (rc & 0xff) == SQLITE_ERROR || sqlite::classify(rc) == sqlite::Failure::damaged;
    std::string problem = fmt::format("{}: {}", doing, c.error());
    return damaged ? Verdict::damaged(std::move(problem)) : Verdict::unavailable(std::move(problem));
}

Verdict prepareFailed(const Connection& c, std::string_view doing) {
    // A failed prepare leaves its code on the connection, so this must run before another call on
    // that connection replaces it.
    return failed(c, sqlite3_extended_errcode(c.get()), doing);
}

Verdict checkDatabase(const fs::path& path, const FileFormat& format, const ContentsCheck& contents,
                      std::unique_ptr<Connection>& connection) {
    // Dropping the old connection first means that every failing return leaves the caller with
    // null.
    connection.reset();
    if (auto v = checkHeader(path); !v.ok()) return v;
    std::optional<std::uint64_t> mainFileId;
    fs::path wal = savefiles::withSuffix(path, "-wal");
    // SQLite finds the -wal by name on its own, so a link there is ruled out before either open
    // below.
    if (std::string link = savefiles::linkProblem(wal); !link.empty()) return Verdict::unavailable(link);
    // An empty -wal holds no commits and needs no comparison. The id is read apart from the main
    // connection, whose reads would already include the -wal's pages.
    if (savefiles::nonEmpty(wal)) mainFileId = storeIdWithoutWal(path);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    connection = Connection::open(path.string(), openFlags, error, failure);
    if (!connection) return {failure, fmt::format("the file cannot be opened: {}", error)};
    // Closing the last connection would normally copy the -wal into the main file and delete it.
    // This is set before the first check because any failure closes the connection below; it stays
    // set on the connection handed to the caller.
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::uint64_t storeId = 0;
    Verdict verdict = checkIntegrity(*connection);
    if (verdict.ok()) verdict = checkFormat(*connection, format);
    if (verdict.ok()) verdict = contents(*connection, storeId);
    // Main file id 7 with a -wal that replaces the meta row by id 9 gives 7 against 9, so it is
    // damaged. Without a readable main id the comparison is skipped.
    if (verdict.ok() && mainFileId && *mainFileId != storeId)
        verdict = Verdict::damaged(fmt::format("the -wal file beside it belongs to another {}", format.kindName));
    if (!verdict.ok()) connection.reset();
    return verdict;
}

Verdict createSchema(Connection& c, const FileFormat& format,
                     const std::function<Verdict(Connection&, std::uint64_t)>& fill, std::uint64_t& storeId) {
    // The caller's storeId is set before anything is written, so it counts only when the verdict
    // is ok.
    std::uint64_t id = storeId = newStoreId();
    if (c.exec("BEGIN") != SQLITE_OK || c.exec(format.schemaSql) != SQLITE_OK) return Verdict::unavailable(c.error());
    // Prepared after the schema has run, since the meta table must exist by then.
    Statement meta(c, "INSERT INTO meta(name, value) VALUES('storeId', ?1)");
    std::string pragmas =
        fmt::format("PRAGMA user_version = {}; PRAGMA application_id = {};", format.version, format.applicationId);
    Verdict v;
    if (!meta.ok()) v = Verdict::unavailable(c.error());
    // SQLite integers are signed, so a large id is stored as a negative number; the cast back to
    // unsigned when reading restores the same 64 bits.
    if (v.ok()) sqlite3_bind_int64(meta.get(), 1, static_cast<std::int64_t>(id));
    if (v.ok() && meta.run() != SQLITE_DONE) v = Verdict::unavailable(c.error());
    if (v.ok() && fill) v = fill(c, id);
    // Both numbers live in the database header and are part of the transaction, so they appear
    // together with the tables and the filled rows, or not at all.
    if (v.ok() && (c.exec(pragmas.c_str()) != SQLITE_OK || c.exec("COMMIT") != SQLITE_OK))
        v = Verdict::unavailable(c.error());
    if (!v.ok()) c.exec("ROLLBACK");
    return v;
}

Verdict createDatabase(const fs::path& path, const FileFormat& format,
                       const std::function<Verdict(Connection&, std::uint64_t)>& fill, std::uint64_t& storeId) {
    // A leftover -wal or -journal would be taken for the new file's own, because SQLite pairs them
    // by name.
    savefiles::removeWithSideFiles(path);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    auto c = Connection::open(path.string(), openFlags | SQLITE_OPEN_CREATE, error, failure);
    if (!c) return Verdict::unavailable(fmt::format("cannot create {}: {}", path.string(), error));
    if (c->exec("PRAGMA synchronous = FULL") != SQLITE_OK) return Verdict::unavailable(c->error());
    return createSchema(*c, format, fill, storeId);
}

Verdict copyDatabase(sqlite3* from, const fs::path& to) {
    savefiles::removeWithSideFiles(to);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    auto c = Connection::open(to.string(), openFlags | SQLITE_OPEN_CREATE, error, failure);
    if (!c) return Verdict::unavailable(fmt::format("cannot create {}: {}", to.string(), error));
    c->exec("PRAGMA synchronous = FULL");
    sqlite3_backup* backup = sqlite3_backup_init(c->get(), "main", from, "main");
    if (!backup) return Verdict::unavailable(c->error());
    // -1 copies all remaining pages in one step, and success is SQLITE_DONE, not SQLITE_OK. The
    // backup is finished before rc is judged, so it is released on failure too.
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return Verdict::unavailable(fmt::format("the copy failed: {}", sqlite3_errstr(rc)));
    // The copied first page says WAL when the source is in WAL mode; rollback mode keeps the copy whole.
    if (c->exec("PRAGMA journal_mode = DELETE") != SQLITE_OK) return Verdict::unavailable(c->error());
    return {};
}

void readDamagedCopy(const fs::path& damagedFile, const std::function<void(const Connection&)>& read) {
    fs::path copy = savefiles::withSuffix(damagedFile, ".salvage");
    // copy_file writes through a link at the destination: nothing may be there before.
    savefiles::removeWithSideFiles(copy);
    std::error_code ec;
    fs::copy_file(damagedFile, copy, fs::copy_options::overwrite_existing, ec);
    fs::path wal = savefiles::withSuffix(damagedFile, "-wal");
    // A missing -wal leaves ec clear and the main file is read alone. A failed copy sets ec and
    // skips the reading, as the main file without its -wal could show an older state.
    if (!ec && fs::exists(wal, ec)) fs::copy_file(wal, savefiles::withSuffix(copy, "-wal"), fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        std::string error;
        sqlite::Failure failure;
        // The connection lives only within this statement, so it is closed before the copy is
        // removed.
        if (auto c = Connection::open(copy.string(), openFlags, error, failure)) read(*c);
    }
    savefiles::removeWithSideFiles(copy);
}

bool convertInPlace(const fs::path& path, const FileFormat& format, const char* probeSql,
                    const std::function<bool(Connection&)>& convert) {
    std::error_code ec;
    if (!savefiles::linkProblem(path).empty() || !fs::is_regular_file(path, ec)) return false;
    std::string error;
    sqlite::Failure failure;
    auto c = Connection::open(path.string(), openFlags, error, failure);
    if (!c) return false;
    {
        // The inner scope finalizes the probe before the transaction begins; a statement still
        // standing on a row would keep its read lock.
        Statement probe(*c, probeSql);
        // A NULL result reads as 0 and so counts as a no.
        if (!probe.ok() || probe.step() != SQLITE_ROW || sqlite3_column_int(probe.get(), 0) != 1) return false;
    }
    std::string pragmas =
        fmt::format("PRAGMA user_version = {}; PRAGMA application_id = {};", format.version, format.applicationId);
    // IMMEDIATE takes the write lock at once, so a competing writer stops this before convert has
    // done any work.
    bool ok = c->exec("BEGIN IMMEDIATE") == SQLITE_OK && convert(*c) && c->exec(pragmas.c_str()) == SQLITE_OK &&
              c->exec("COMMIT") == SQLITE_OK;
    // BEGIN may have failed, or SQLite may have rolled back by itself after an error, so there is
    // not always a transaction left to end.
    if (!ok && c->inTransaction()) c->exec("ROLLBACK");
    return ok;
}

}  // namespace zh::storefile
