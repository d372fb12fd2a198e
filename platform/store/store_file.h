#pragma once
// The save file's layout and the checks it must pass. A file is one SQLite database with two tables:
// entries (key, kind, value) and meta (the store's random id and the checksum of all entries).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/sqlite_handles.h"
#include "platform/store/stored_value.h"

namespace zh::storefile {

inline constexpr int formatVersion = 1;                  // PRAGMA user_version of this layout
inline constexpr std::int32_t applicationId = 0x5a484f50;  // PRAGMA application_id: a save of this game

struct Contents {
    std::uint64_t storeId = 0;   // chosen at random when the store was created
    std::uint64_t checksum = 0;  // as stored in the file
    std::vector<std::pair<std::string, StoredValue>> rows;  // in key order
};

// The outcome of a check: the file can be used, is damaged, or cannot be used now.
struct Verdict {
    sqlite::Failure failure = sqlite::Failure::none;
    std::string problem;  // plain words for the log, empty when none
    bool ok() const { return failure == sqlite::Failure::none; }
    static Verdict damaged(std::string problem) { return {sqlite::Failure::damaged, std::move(problem)}; }
    static Verdict unavailable(std::string problem) { return {sqlite::Failure::unavailable, std::move(problem)}; }
};

// Checks the file at `path` completely and reads it: not empty, a database, passes SQLite's
// integrity check, this game's format version, well-formed entries, a matching checksum, and a
// -wal file beside it that belongs to it. On success `connection` stays open on the file, with
// checkpoint-on-close turned off so that a failed check never rewrites the file being judged.
Verdict checkFile(const std::filesystem::path& path, std::unique_ptr<sqlite::Connection>& connection,
                  Contents& contents);

// The schema of an empty store with a fresh random id (returned in `storeId`), in a new database.
Verdict createSchema(sqlite::Connection& connection, std::uint64_t& storeId);

// A new file at `path` (anything there is replaced) holding an empty store.
Verdict createEmptyFile(const std::filesystem::path& path);

// Copies the database open on `from` to a new file at `to` with SQLite's backup API, in rollback
// journal mode so that the copy is one self-contained file.
Verdict copyDatabase(sqlite3* from, const std::filesystem::path& to);

}  // namespace zh::storefile
