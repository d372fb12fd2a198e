/*
 * Defines the sealed layout of the outbox database and checks, creates, salvages and converts
 * files of it. Each row is hashed together with the file's id, and the meta table keeps the row
 * count and the wrapping sum of those hashes, so a check reads both tables, recomputes each hash
 * and compares the totals. Checking, salvage and conversion read rows through the same entryAt()
 * and settingAt(), so column order and type tests cannot drift apart between them. Work on the
 * file as a whole goes through storefile, which is handed the lambdas written here.
 */
#include "platform/services/outbox_file.h"

#include <fmt/format.h>

#include <iterator>
#include <optional>

#include "platform/store/fnv.h"

namespace zh::outboxfile {

namespace fs = std::filesystem;
using sqlite::Connection;
using sqlite::Statement;
using storefile::Verdict;

// AUTOINCREMENT keeps the id of a removed row from being given out again, so ids stay in the order
// of making. The script fills three of the four meta rows that readMeta() demands; a storeId row
// must be added before the file can pass a check.
const storefile::FileFormat format{
    0x5a484f42,  // "ZHOB"
    1,
    "CREATE TABLE outbox(id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL, board TEXT NOT NULL,"
    " score INTEGER NOT NULL, name TEXT NOT NULL, value_json TEXT NOT NULL, key TEXT NOT NULL,"
    " made_at INTEGER NOT NULL, seal INTEGER NOT NULL);"
    "CREATE TABLE settings(name TEXT PRIMARY KEY, value TEXT NOT NULL, seal INTEGER NOT NULL);"
    "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
    "INSERT INTO meta(name, value) VALUES('count', 0), ('sum', 0), ('generation', 0);",
    "outbox file"};

namespace {

// The length is hashed before the bytes, so characters cannot move between neighbouring texts
// unnoticed: "ab" then "c" goes in as 2, ab, 1, c, but "a" then "bc" as 1, a, 2, bc.
std::uint64_t hashText(std::string_view text, std::uint64_t h) {
    return fnv1a(text, fnv1aWord(static_cast<std::uint32_t>(text.size()), h));
}

// Needs a column that typesAre() has found to be text: for NULL, SQLite returns a null pointer,
// which std::string must not be given. Using the byte count keeps zero bytes inside the text.
std::string textAt(sqlite3_stmt* s, int column) {
    return {reinterpret_cast<const char*>(sqlite3_column_text(s, column)), static_cast<std::size_t>(sqlite3_column_bytes(s, column))};
}

// One letter per column, 'i' for an integer, otherwise text. SQLite can store another type than
// the column declares and converts silently on reading, so this test has to come before a value is
// taken.
bool typesAre(sqlite3_stmt* s, std::string_view types) {
    for (std::size_t i = 0; i < types.size(); ++i)
        if (sqlite3_column_type(s, static_cast<int>(i)) != (types[i] == 'i' ? SQLITE_INTEGER : SQLITE_TEXT)) return false;
    return true;
}

const std::string selectEntries = fmt::format("SELECT {} FROM outbox ORDER BY id", entryColumns);
const std::string selectSettings = "SELECT name, value, seal FROM settings ORDER BY name";

std::optional<Setting> settingAt(sqlite3_stmt* s, std::uint64_t& sealFound) {
    if (!typesAre(s, "tti")) return std::nullopt;
    sealFound = static_cast<std::uint64_t>(sqlite3_column_int64(s, 2));
    return Setting{textAt(s, 0), textAt(s, 1)};
}

Verdict readMeta(const Connection& c, Summary& kept) {
    Statement s(c, "SELECT name, value FROM meta");
    if (!s.ok()) return storefile::prepareFailed(c, "the file's seals could not be read");
    int found = 0, rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        if (!typesAre(s.get(), "ti")) return Verdict::damaged("the file's seals are malformed");
        std::string_view name(reinterpret_cast<const char*>(sqlite3_column_text(s.get(), 0)));
        auto value = static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 1));
        const std::pair<const char*, std::uint64_t*> fields[] = {
            {"storeId", &kept.storeId}, {"count", &kept.count}, {"sum", &kept.sum}, {"generation", &kept.generation}};
        for (std::size_t i = 0; i < std::size(fields); ++i)
            if (name == fields[i].first) {
                *fields[i].second = value;
                // One bit per field: storeId 1, count 2, sum 4, generation 8. All four make 15;
                // without the generation row `found` ends at 7 and the file counts as damaged.
                found |= 1 << i;
            }
    }
    if (rc != SQLITE_DONE) return storefile::failed(c, rc, "the file's seals could not be read");
    if (found != 15) return Verdict::damaged("the file's seals are missing");
    return {};
}

// Every row of `sql` through `at`, each checked against its seal; `found` adds up what was read.
template <class At>
Verdict readSealed(const Connection& c, const std::string& sql, At at, Summary& found, const char* what) {
    Statement s(c, sql.c_str());
    if (!s.ok()) return storefile::prepareFailed(c, fmt::format("the {} could not be read", what));
    int rc;
    while ((rc = s.step()) == SQLITE_ROW) {
        std::uint64_t sealFound = 0;
        auto row = at(s.get(), sealFound);
        if (!row) return Verdict::damaged(fmt::format("one of the {} is malformed", what));
        if (seal(found.storeId, *row) != sealFound) return Verdict::damaged(fmt::format("one of the {} does not match its seal", what));
        ++found.count;
        found.sum += sealFound;
    }
    if (rc != SQLITE_DONE) return storefile::failed(c, rc, fmt::format("the {} could not be read", what));
    return {};
}

}  // namespace

std::optional<OutboxEntry> entryAt(sqlite3_stmt* s, std::uint64_t& sealFound) {
    if (!typesAre(s, "iititttii")) return std::nullopt;
    int kind = sqlite3_column_int(s, 1);
    // Another number would become an event below and be hashed as 1, so a stored 2 could pass
    // under the seal of a real event.
    if (kind != 0 && kind != 1) return std::nullopt;
    OutboxEntry e{sqlite3_column_int64(s, 0), kind == 0 ? OutboxEntry::Kind::score : OutboxEntry::Kind::event,
                  textAt(s, 2), sqlite3_column_int64(s, 3), textAt(s, 4), textAt(s, 5), textAt(s, 6),
                  sqlite3_column_int64(s, 7)};
    sealFound = static_cast<std::uint64_t>(sqlite3_column_int64(s, 8));
    return e;
}

// Covers every column except the seal itself, in a fixed order. Changing the order or the set of
// fields makes the rows of existing files fail their check. The id is part of the hash, so a row
// can be sealed only once its id is known.
std::uint64_t seal(std::uint64_t storeId, const OutboxEntry& e) {
    std::uint64_t h = fnv1aLong(storeId, fnvOffsetBasis);
    h = fnv1aLong(static_cast<std::uint64_t>(e.id), h);
    h = fnv1aWord(e.kind == OutboxEntry::Kind::score ? 0 : 1, h);
    h = hashText(e.board, h);
    h = fnv1aLong(static_cast<std::uint64_t>(e.score), h);
    h = hashText(e.name, h);
    h = hashText(e.values, h);
    h = hashText(e.key, h);
    return fnv1aLong(static_cast<std::uint64_t>(e.madeAt), h);
}

std::uint64_t seal(std::uint64_t storeId, const Setting& s) {
    // A leading word no entry's id takes keeps a setting's seal apart from an entry's.
    std::uint64_t h = fnv1aLong(~std::uint64_t{0}, fnv1aLong(storeId, fnvOffsetBasis));
    return hashText(s.second, hashText(s.first, h));
}

Verdict checkFile(const fs::path& path, std::unique_ptr<Connection>& connection, Summary& summary) {
    auto contents = [&summary](const Connection& c, std::uint64_t& storeId) {
        summary = {};
        if (auto v = readMeta(c, summary); !v.ok()) return v;
        Summary found{summary.storeId, 0, 0, 0};
        if (auto v = readSealed(c, selectEntries, entryAt, found, "queued scores and events"); !v.ok()) return v;
        if (auto v = readSealed(c, selectSettings, settingAt, found, "account settings"); !v.ok()) return v;
        // Both tables were added into the same `found`: 3 entries and 2 settings must give a count
        // of 5. A row that vanished leaves the other seals intact, so only these totals show it;
        // the sum also catches one validly sealed row standing in for another.
        if (found.count != summary.count || found.sum != summary.sum)
            return Verdict::damaged(fmt::format("it holds {} rows where {} were kept", found.count, summary.count));
        storeId = summary.storeId;
        return Verdict{};
    };
    return storefile::checkDatabase(path, format, contents, connection);
}

Verdict createEmptyFile(const fs::path& path) {
    std::uint64_t storeId = 0;
    return storefile::createDatabase(path, format, nullptr, storeId);
}

// The WHERE clause lets three names through, so ELSE can only mean the generation, and
// summary.storeId is not written. It updates and never inserts: if one of the three rows is
// absent, fewer than 3 rows change and the result is false.
bool writeSummary(const Connection& c, const Summary& summary) {
    Statement s(c,
                "UPDATE meta SET value = CASE name WHEN 'count' THEN ?1 WHEN 'sum' THEN ?2 ELSE ?3 END"
                " WHERE name IN ('count', 'sum', 'generation')");
    if (!s.ok()) return false;
    sqlite3_bind_int64(s.get(), 1, static_cast<std::int64_t>(summary.count));
    sqlite3_bind_int64(s.get(), 2, static_cast<std::int64_t>(summary.sum));
    sqlite3_bind_int64(s.get(), 3, static_cast<std::int64_t>(summary.generation));
    return s.run() == SQLITE_DONE && sqlite3_changes(c.get()) == 3;
}

Salvage salvage(const fs::path& damagedFile) {
    Salvage found;
    storefile::readDamagedCopy(damagedFile, [&found](const Connection& c) {
        Summary kept;
        // No seal can be recomputed without the storeId, so an unreadable meta table leaves the
        // salvage empty. The kept count and sum are not compared here, because rows are expected
        // to be missing.
        if (!readMeta(c, kept).ok()) return;
        // Read row by row as far as the damage lets; a row without its seal stays behind.
        auto gather = [&c, &kept](const std::string& sql, auto at, auto& into) {
            Statement s(c, sql.c_str());
            while (s.ok() && s.step() == SQLITE_ROW) {
                std::uint64_t sealFound = 0;
                auto row = at(s.get(), sealFound);
                // Unlike readSealed(), a malformed or mismatched row is skipped and the reading
                // goes on. Only a failing step ends the loop, and the rows gathered before it are
                // kept.
                if (row && seal(kept.storeId, *row) == sealFound) into.push_back(std::move(*row));
            }
        };
        gather(selectEntries, entryAt, found.entries);
        gather(selectSettings, settingAt, found.settings);
    });
    return found;
}

bool upgradeFirstLayout(const fs::path& path) {
    // Yields 1 only when every condition holds. If a table is absent, its group_concat is NULL,
    // the comparison is NULL too, and the whole expression cannot become true.
    constexpr const char* firstLayout =
        "SELECT (SELECT application_id FROM pragma_application_id) = 0"
        " AND (SELECT COUNT(*) FROM sqlite_schema WHERE name = 'meta') = 0"
        " AND (SELECT group_concat(name) FROM pragma_table_info('outbox')) = 'id,kind,board,score,name,value_json,key,made_at'"
        " AND (SELECT group_concat(name) FROM pragma_table_info('settings')) = 'name,value'"
        " AND (SELECT integrity_check FROM pragma_integrity_check) = 'ok'";
    return storefile::convertInPlace(path, format, firstLayout, [](Connection& c) {
        Summary summary{storefile::newStoreId(), 0, 0, 1};
        // SQLite accepts a new NOT NULL column only with a default that is not NULL, hence the 0
        // that sealAll() then replaces.
        if (c.exec("ALTER TABLE outbox ADD COLUMN seal INTEGER NOT NULL DEFAULT 0;"
                   "ALTER TABLE settings ADD COLUMN seal INTEGER NOT NULL DEFAULT 0;"
                   "CREATE TABLE meta(name TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;") != SQLITE_OK)
            return false;
        // Seals every row of `sql` (its last column is the 0 the seal starts as) through `update`.
        auto sealAll = [&](const std::string& sql, auto at, const char* update, auto bindKey) {
            // Updating while the SELECT is still stepping works because only the seal changes: the
            // id or name that orders the scan stays put, so no row is met twice or missed.
            Statement rows(c, sql.c_str()), put(c, update);
            if (!rows.ok() || !put.ok()) return false;
            int rc;
            while ((rc = rows.step()) == SQLITE_ROW) {
                std::uint64_t ignored = 0;
                auto row = at(rows.get(), ignored);
                if (!row) return false;
                std::uint64_t rowSeal = seal(summary.storeId, *row);
                sqlite3_bind_int64(put.get(), 1, static_cast<std::int64_t>(rowSeal));
                bindKey(put.get(), *row);
                if (put.run() != SQLITE_DONE) return false;
                ++summary.count;
                summary.sum += rowSeal;
            }
            return rc == SQLITE_DONE;
        };
        if (!sealAll(selectEntries, entryAt, "UPDATE outbox SET seal = ?1 WHERE id = ?2",
                     [](sqlite3_stmt* s, const OutboxEntry& e) { sqlite3_bind_int64(s, 2, e.id); }) ||
            !sealAll(selectSettings, settingAt, "UPDATE settings SET seal = ?1 WHERE name = ?2",
                     [](sqlite3_stmt* s, const Setting& e) {
                         sqlite3_bind_text(s, 2, e.first.data(), static_cast<int>(e.first.size()), SQLITE_TRANSIENT);
                     }))
            return false;
        // writeSummary() only updates, so the rows must exist first; the zeros are replaced by the
        // gathered totals right after.
        Statement meta(c, "INSERT INTO meta(name, value) VALUES('storeId', ?1), ('count', 0), ('sum', 0), ('generation', 0)");
        if (!meta.ok()) return false;
        sqlite3_bind_int64(meta.get(), 1, static_cast<std::int64_t>(summary.storeId));
        return meta.run() == SQLITE_DONE && writeSummary(c, summary);
    });
}

}  // namespace zh::outboxfile
