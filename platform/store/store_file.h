#pragma once
// The save file's layout and the checks it must pass. A file is one SQLite database with two tables:
// entries (key, kind, value) and meta (the store's random id, the save generation and the checksum
// of all entries).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/checked_file.h"
#include "platform/store/stored_value.h"

namespace zh::storefile {

inline constexpr int formatVersion = 1;                  // PRAGMA user_version of this layout
inline constexpr std::int32_t applicationId = 0x5a484f50;  // PRAGMA application_id: a save of this game
extern const FileFormat saveFormat;

struct Contents {
    std::uint64_t storeId = 0;     // chosen at random when the store was created
    std::uint64_t checksum = 0;    // as stored in the file
    std::uint64_t generation = 0;  // saves made into the file; 0 in files from before it was counted
    std::vector<std::pair<std::string, StoredValue>> rows;  // in key order
};

// Checks the save file at `path` completely (checkDatabase) and reads it: well-formed entries and
// a matching checksum. On success `connection` stays open on the file.
Verdict checkFile(const std::filesystem::path& path, std::unique_ptr<sqlite::Connection>& connection,
                  Contents& contents);

// The schema of an empty store with a fresh random id (returned in `storeId`), in a new database.
Verdict createSchema(sqlite::Connection& connection, std::uint64_t& storeId);

// A new file at `path` (anything there is replaced) holding an empty store.
Verdict createEmptyFile(const std::filesystem::path& path);

}  // namespace zh::storefile
