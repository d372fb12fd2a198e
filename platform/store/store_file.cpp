/*
 * Defines the save file's tables and decides whether a file's content can be accepted. checkFile
 * passes a reader to checkDatabase; the reader loads meta, then the entries, and finally compares
 * a checksum computed from both with the stored one. Malformed content gives a damaged verdict,
 * while failed SQLite calls go through helpers that receive the connection. Creating a store runs
 * the same format with a step that stores the checksum of an empty one.
 */
#include "platform/store/store_file.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/store/checksum.h"

namespace zh::storefile {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;

// The value column has no declared type, so SQLite keeps floats and integers as bound. Under
// NUMERIC affinity 1.0 would become an integer and fail floatFromColumn.
const FileFormat saveFormat{
    applicationId, formatVersion,
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;",
    "save file"};

namespace {

// Collects the meta rows in whatever order they come. A missing storeId or checksum is damage, but
// a missing generation leaves 0, which is what a newly created file has. Names it doesn't know are
// skipped.
Verdict readMeta(const Connection& c, Contents& contents) {
    Statement s(c, "SELECT name, value FROM meta");
    if (!s.ok()) return prepareFailed(c, "the file's checksum could not be read");
    bool haveId = false, haveChecksum = false;
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        // Types are checked before the values are read, because SQLite's column readers convert
        // silently and a NULL name would give a null pointer.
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
        } else if (name == "generation") {
            contents.generation = value;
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
    // The counterpart of writeChanges, which binds NaN as NULL.
    if (type == SQLITE_NULL) return StoredValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
    if (type != SQLITE_FLOAT) return std::nullopt;
    double d = sqlite3_column_double(s, 2);
    // Infinity passes, since a float can hold it; only finite values beyond FLT_MAX are refused
    // before the cast.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) return std::nullopt;
    auto f = static_cast<float>(d);
    // 0.5 survives the round trip and is accepted. The double 0.1 becomes about 0.100000001 as a
    // float, differs, and is refused.
    if (static_cast<double>(f) != d) return std::nullopt;
    return StoredValue::ofFloat(f);
}

std::optional<StoredValue> intFromColumn(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 2) != SQLITE_INTEGER) return std::nullopt;
    std::int64_t v = sqlite3_column_int64(s, 2);
    // The range is checked before narrowing: 2147483648 is refused instead of wrapping to
    // -2147483648.
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    return StoredValue::ofInt(static_cast<std::int32_t>(v));
}

std::optional<StoredValue> valueFromRow(sqlite3_stmt* s) {
    if (sqlite3_column_type(s, 0) != SQLITE_TEXT || sqlite3_column_type(s, 1) != SQLITE_INTEGER) return std::nullopt;
    // Switching on the full 64-bit number keeps a kind such as 257 from being cut down to 1 and
    // taken for an integer.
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
        // The explicit length keeps a key whole even if it contains a zero byte.
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)));
        // Each key must be strictly greater than the one before, so "a", "a" is refused as well as
        // "b", "a". Store::addLoaded depends on this.
        if (!contents.rows.empty() && !(contents.rows.back().first < key))
            return Verdict::damaged("the saved keys are out of order");
        contents.rows.emplace_back(std::move(key), *value);
    }
    if (rc != SQLITE_DONE) return failed(c, rc, "the saved keys could not be read");
    return {};
}

// Must feed the checksum exactly as Store::checksum does: store id first, rows in key order,
// generation last.
std::uint64_t checksumOf(const Contents& contents) {
    Checksum sum(contents.storeId);
    for (const auto& [key, value] : contents.rows) sum.add(key, value);
    return sum.valueWithGeneration(contents.generation);
}

}  // namespace

Verdict checkFile(const fs::path& path, std::unique_ptr<Connection>& connection, Contents& contents) {
    contents = {};
    // Meta comes first because the checksum needs the store id and generation from it. The
    // caller's storeId is set only once everything matches.
    auto readSave = [&contents](const Connection& c, std::uint64_t& storeId) {
        if (auto v = readMeta(c, contents); !v.ok()) return v;
        if (auto v = readEntries(c, contents); !v.ok()) return v;
        if (checksumOf(contents) != contents.checksum)
            return Verdict::damaged("the checksum does not match the saved keys");
        storeId = contents.storeId;
        return Verdict{};
    };
    Verdict v = checkDatabase(path, saveFormat, readSave, connection);
    // A failure may come after some rows were read; clearing them keeps a partial file from
    // reaching the caller.
    if (!v.ok()) contents = {};
    return v;
}

namespace {
// Writes no generation row, so the first check reads generation 0 and compares with
// valueWithGeneration(0). That must equal value() here for a new file to pass.
Verdict putEmptyChecksum(Connection& c, std::uint64_t storeId) {
    Statement meta(c, "INSERT INTO meta(name, value) VALUES('checksum', ?1)");
    if (!meta.ok()) return Verdict::unavailable(c.error());
    sqlite3_bind_int64(meta.get(), 1, static_cast<std::int64_t>(Checksum(storeId).value()));
    if (meta.run() != SQLITE_DONE) return Verdict::unavailable(c.error());
    return {};
}
}  // namespace

Verdict createSchema(Connection& c, std::uint64_t& storeId) {
    return storefile::createSchema(c, saveFormat, putEmptyChecksum, storeId);
}

Verdict createEmptyFile(const fs::path& path) {
    // The id isn't returned; whoever opens the file gets it from the meta table through checkFile.
    std::uint64_t storeId = 0;
    return createDatabase(path, saveFormat, putEmptyChecksum, storeId);
}

}  // namespace zh::storefile
