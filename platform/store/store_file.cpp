#include "platform/store/store_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <optional>
#include <random>

#include "platform/store/checksum.h"
#include "platform/store/save_files.h"

namespace zh::storefile {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

namespace {

constexpr const char* schemaSql =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";

// A failed call while reading a save file. Plain SQL errors ("no such table") mean the database
// is not a save file, which is damage too; locks and I/O errors are not.
Verdict failed(const Connection& c, int rc, std::string_view doing) {
    bool damaged = (rc & 0xff) == SQLITE_ERROR || sqlite::classify(rc) == sqlite::Failure::damaged;
    std::string problem = fmt::format("{}: {}", doing, c.error());
    return damaged ? Verdict::damaged(std::move(problem)) : Verdict::unavailable(std::move(problem));
}

Verdict prepareFailed(const Connection& c, std::string_view doing) {
    return failed(c, sqlite3_extended_errcode(c.get()), doing);
}

// Size and the 16-byte SQLite header, before SQLite sees the file: SQLite takes an empty file for
// an empty database and would quietly start writing into it.
Verdict checkHeader(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) return Verdict::unavailable(fmt::format("cannot read its size: {}", ec.message()));
    if (size == 0) return Verdict::damaged("the file is empty");
    char header[16] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in) return Verdict::unavailable("cannot read the file");
    in.read(header, sizeof header);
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
    if (rc != SQLITE_DONE) return failed(c, rc, "the integrity check failed");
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

Verdict checkFormat(const Connection& c) {
    std::int64_t application = 0, version = 0;
    if (auto v = readPragma(c, "PRAGMA application_id", application); !v.ok()) return v;
    if (application != applicationId) return Verdict::damaged("the database is not a save file of this game");
    if (auto v = readPragma(c, "PRAGMA user_version", version); !v.ok()) return v;
    if (version != formatVersion)
        return Verdict::damaged(fmt::format("the save format is {}, this game reads {}", version, formatVersion));
    return {};
}

Verdict readMeta(const Connection& c, Contents& contents) {
    Statement s(c, "SELECT name, value FROM meta");
    if (!s.ok()) return prepareFailed(c, "the file's checksum could not be read");
    bool haveId = false, haveChecksum = false;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        if (sqlite3_column_type(s.get(), 0) != SQLITE_TEXT || sqlite3_column_type(s.get(), 1) != SQLITE_INTEGER)
            return Verdict::damaged("the file's checksum is malformed");
        std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        auto value = static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 1));
        if (name == "storeId") {
            contents.storeId = value;
            haveId = true;
        } else if (name == "checksum") {
            contents.checksum = value;
            haveChecksum = true;
        }
    }
    if (rc != SQLITE_DONE) return failed(c, rc, "the file's checksum could not be read");
    if (!haveId || !haveChecksum) return Verdict::damaged("the file's checksum is missing");
    return {};
}

// A stored float must be a float exactly: a double that is not (a flipped low bit, a value out of
// range) is damage, and converting an out-of-range double would be undefined.
std::optional<StoredValue> floatFromColumn(sqlite3_stmt* s) {
    int type = sqlite3_column_type(s, 2);
    if (type == SQLITE_NULL) return StoredValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
    if (type != SQLITE_FLOAT) return std::nullopt;
    double d = sqlite3_column_double(s, 2);
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
    auto f = static_cast<float>(d);
    if (static_cast<double>(f) != d) return std::nullopt;
    return StoredValue::ofFloat(f);
}

std::optional<StoredValue> intFromColumn(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 2) != SQLITE_INTEGER) return std::nullopt;
    std::int64_t v = sqlite3_column_int64(s, 2);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return StoredValue::ofInt(static_cast<std::int32_t>(v));
}

std::optional<StoredValue> valueFromRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    switch (sqlite3_column_int64(s, 1)) {
    case static_cast<int>(ValueKind::floating): return floatFromColumn(s);
    case static_cast<int>(ValueKind::integer): return intFromColumn(s);
    default: return std::nullopt;
    }
}

Verdict readEntries(const Connection& c, Contents& contents) {
    Statement s(c, "SELECT key, kind, value FROM entries ORDER BY key");
    if (!s.ok()) return prepareFailed(c, "the saved keys could not be read");
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        auto value = valueFromRow(s.get());
        if (!value) return Verdict::damaged("a saved value is malformed");
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
        if (!contents.rows.empty() && !(contents.rows.back().first < key))
            return Verdict::damaged("the saved keys are out of order");
        contents.rows.emplace_back(std::move(key), *value);
    }
    if (rc != SQLITE_DONE) return failed(c, rc, "the saved keys could not be read");
    return {};
}

std::uint64_t checksumOf(const Contents& contents) {
    Checksum sum(contents.storeId);
    for (const auto& [key, value] : contents.rows) sum.add(key, value);
    return sum.value();
}

// The store id as the main file alone holds it, ignoring any -wal file: a -wal file that belongs
// to this file replays to the same id. Nothing when the main file alone cannot be read (it may be
// mid-checkpoint, which its own -wal completes); the other checks then decide.
std::optional<std::uint64_t> storeIdWithoutWal(const fs::path& path) {
    std::string error;
    sqlite::Failure failure;
    std::string uri = "file:" + savefiles::uriPath(path) + "?immutable=1";
    auto c = Connection::open(uri, SQLITE_OPEN_READONLY, error, failure);
    if (!c) return std::nullopt;
    Statement s(*c, "SELECT value FROM meta WHERE name = 'storeId'");
    if (!s.ok() || s.step() != SQLITE_ROW) return std::nullopt;
    return static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 0));
}

Verdict checkContents(const Connection& c, Contents& contents) {
    if (auto v = checkIntegrity(c); !v.ok()) return v;
    if (auto v = checkFormat(c); !v.ok()) return v;
    if (auto v = readMeta(c, contents); !v.ok()) return v;
    if (auto v = readEntries(c, contents); !v.ok()) return v;
    if (checksumOf(contents) != contents.checksum) return Verdict::damaged("the checksum does not match the saved keys");
    return {};
}

std::uint64_t randomStoreId() {
    std::random_device device;
    std::uint64_t id = 0;
    while (id == 0) id = (std::uint64_t{device()} << 32) ^ device();
    return id;
}

}  // namespace

Verdict checkFile(const fs::path& path, std::unique_ptr<Connection>& connection, Contents& contents) {
    contents = {};
    if (auto v = checkHeader(path); !v.ok()) return v;
    std::optional<std::uint64_t> mainFileId;
    if (savefiles::nonEmpty(savefiles::withSuffix(path, "-wal"))) mainFileId = storeIdWithoutWal(path);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    connection = Connection::open(path.string(), SQLITE_OPEN_READWRITE, error, failure);
    if (!connection) return {failure, fmt::format("the file cannot be opened: {}", error)};
    sqlite3_db_config(connection->get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Verdict verdict = checkContents(*connection, contents);
    if (verdict.ok() && mainFileId && *mainFileId != contents.storeId)
        verdict = Verdict::damaged("the -wal file beside it belongs to another save file");
    if (!verdict.ok()) connection.reset();
    return verdict;
}

Verdict createSchema(Connection& c, std::uint64_t& storeId) {
    std::uint64_t id = storeId = randomStoreId();
    Checksum empty(id);
    if (c.exec("BEGIN") != SQLITE_OK || c.exec(schemaSql) != SQLITE_OK) return Verdict::unavailable(c.error());
    Statement meta(c, "INSERT INTO meta(name, value) VALUES('storeId', ?1), ('checksum', ?2)");
    if (!meta.ok()) return Verdict::unavailable(c.error());
    sqlite3_bind_int64(meta.get(), 1, static_cast<std::int64_t>(id));
    sqlite3_bind_int64(meta.get(), 2, static_cast<std::int64_t>(empty.value()));
    std::string pragmas = fmt::format("PRAGMA user_version = {}; PRAGMA application_id = {};", formatVersion, applicationId);
    if (meta.run() != SQLITE_DONE || c.exec(pragmas.c_str()) != SQLITE_OK || c.exec("COMMIT") != SQLITE_OK) {
        std::string error = c.error();
        c.exec("ROLLBACK");
        return Verdict::unavailable(error);
    }
    return {};
}

Verdict createEmptyFile(const fs::path& path) {
    savefiles::removeWithSideFiles(path);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    auto c = Connection::open(path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    if (!c) return Verdict::unavailable(fmt::format("cannot create {}: {}", path.string(), error));
    if (c->exec("PRAGMA synchronous = FULL") != SQLITE_OK) return Verdict::unavailable(c->error());
    std::uint64_t storeId = 0;
    return createSchema(*c, storeId);
}

Verdict copyDatabase(sqlite3* from, const fs::path& to) {
    savefiles::removeWithSideFiles(to);
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    auto c = Connection::open(to.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    if (!c) return Verdict::unavailable(fmt::format("cannot create {}: {}", to.string(), error));
    c->exec("PRAGMA synchronous = FULL");
    sqlite3_backup* backup = sqlite3_backup_init(c->get(), "main", from, "main");
    if (!backup) return Verdict::unavailable(c->error());
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return Verdict::unavailable(fmt::format("the copy failed: {}", sqlite3_errstr(rc)));
    // The copied first page says WAL when the source is in WAL mode; rollback mode keeps the copy whole.
    if (c->exec("PRAGMA journal_mode = DELETE") != SQLITE_OK) return Verdict::unavailable(c->error());
    return {};
}

}  // namespace zh::storefile
