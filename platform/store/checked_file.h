#pragma once
// What every SQLite file the game keeps must pass before it is used, whatever it holds: not empty,
// a database, SQLite's integrity check, this game's application id and format version, the file's
// own contents check, and a -wal file beside it that belongs to it. SQLite accepts damaged files
// quietly, so nothing of a file is believed until all of that passed.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/store/sqlite_handles.h"

namespace zh::storefile {

// The outcome of a check: the file can be used, is damaged, or cannot be used now.
struct Verdict {
    sqlite::Failure failure = sqlite::Failure::none;
    std::string problem;  // plain words for the log, empty when none
    bool ok() const { return failure == sqlite::Failure::none; }
    static Verdict damaged(std::string problem) { return {sqlite::Failure::damaged, std::move(problem)}; }
    static Verdict unavailable(std::string problem) { return {sqlite::Failure::unavailable, std::move(problem)}; }
};

// One kind of checked file. Every kind keeps a table meta(name TEXT PRIMARY KEY, value INTEGER)
// holding at least 'storeId', the random id chosen when the file was created.
struct FileFormat {
    std::int32_t applicationId;  // PRAGMA application_id: a file of this game and of this kind
    int version;                 // PRAGMA user_version of this layout
    const char* schemaSql;       // the tables of an empty file, meta included
    const char* kindName;        // "save file", for messages
};

// Reads and judges the kind's own contents on a connection that passed the generic checks, and
// returns the file's 'storeId'.
using ContentsCheck = std::function<Verdict(const sqlite::Connection&, std::uint64_t& storeId)>;

// Checks the file at `path` completely (see the top of this header). On success `connection` stays
// open on the file, with checkpoint-on-close turned off so that a failed check never rewrites the
// file being judged. The file is opened without following a symbolic link.
Verdict checkDatabase(const std::filesystem::path& path, const FileFormat& format, const ContentsCheck& contents,
                      std::unique_ptr<sqlite::Connection>& connection);

// A new file at `path` (anything there is replaced) with the kind's schema, a fresh random id
// (returned in `storeId`) and whatever `fill` adds, in one transaction.
Verdict createDatabase(const std::filesystem::path& path, const FileFormat& format,
                       const std::function<Verdict(sqlite::Connection&, std::uint64_t storeId)>& fill,
                       std::uint64_t& storeId);
// The same schema in an open (for instance in-memory) database.
Verdict createSchema(sqlite::Connection& connection, const FileFormat& format,
                     const std::function<Verdict(sqlite::Connection&, std::uint64_t storeId)>& fill,
                     std::uint64_t& storeId);

// A fresh random id for a new file (never 0).
std::uint64_t newStoreId();

// Copies the database open on `from` to a new file at `to` with SQLite's backup API, in rollback
// journal mode so that the copy is one self-contained file.
Verdict copyDatabase(sqlite3* from, const std::filesystem::path& to);

// A failed call while reading a checked file. Plain SQL errors ("no such table") mean the database
// is not a file of this kind, which is damage too; locks and I/O errors are not.
Verdict failed(const sqlite::Connection& c, int rc, std::string_view doing);
Verdict prepareFailed(const sqlite::Connection& c, std::string_view doing);

// Runs `read` on a copy of a damaged file and its -wal, removed afterwards: opening replays the
// -wal, and the file kept aside must stay as it was found. `read` is not called when no copy can
// be made or opened.
void readDamagedCopy(const std::filesystem::path& damagedFile, const std::function<void(const sqlite::Connection&)>& read);

// Converts a file of an older layout in place, in one transaction: when `probeSql` (one row of one
// boolean, SQLite's integrity check among its terms) holds on the file at `path`, runs `convert`
// and sets the kind's version and application id. True when it committed. Only a regular file is
// opened, never through a link.
bool convertInPlace(const std::filesystem::path& path, const FileFormat& format, const char* probeSql,
                    const std::function<bool(sqlite::Connection&)>& convert);

// SQLite open flags for every checked file: no symbolic link is followed (SQLITE_OPEN_NOFOLLOW).
inline constexpr int openFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW;

}  // namespace zh::storefile
