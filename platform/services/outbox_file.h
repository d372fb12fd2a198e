#pragma once
// The outbox's file, kept as carefully as the save: one SQLite database whose every row (a queued
// score or event, a setting of the server account) carries a seal, a hash of the file's id and the
// row, and whose meta table holds the number of rows, the sum of their seals and the number of
// commits made (the file's generation). A flipped bit breaks a seal; a row gone missing breaks the
// count and the sum; a -wal that lost commits shows against the generation mark.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/services/outbox.h"
#include "platform/store/careful_open.h"

namespace zh::outboxfile {

extern const storefile::FileFormat format;

struct Summary {
    std::uint64_t storeId = 0;
    std::uint64_t count = 0;       // sealed rows: entries and settings
    std::uint64_t sum = 0;         // of their seals, modulo 2^64
    std::uint64_t generation = 0;  // commits made
};

using Setting = std::pair<std::string, std::string>;  // name, value

std::uint64_t seal(std::uint64_t storeId, const OutboxEntry& e);
std::uint64_t seal(std::uint64_t storeId, const Setting& s);

// The columns every read of an entry selects, in the order entryAt() takes them.
inline constexpr const char* entryColumns = "id, kind, board, score, name, value_json, key, made_at, seal";
// The entry in the current row of `s` with the seal it carries; none when a column has the wrong type.
std::optional<OutboxEntry> entryAt(sqlite3_stmt* s, std::uint64_t& sealFound);

// Checks the file at `path` completely and reads its summary; the connection stays open on success.
storefile::Verdict checkFile(const std::filesystem::path& path, std::unique_ptr<sqlite::Connection>& connection,
                             Summary& summary);
storefile::Verdict createEmptyFile(const std::filesystem::path& path);

// Writes `summary` into the meta table (inside the caller's transaction).
bool writeSummary(const sqlite::Connection& c, const Summary& summary);

// What still carries its seal in a damaged file, read as far as the damage lets.
struct Salvage {
    std::vector<OutboxEntry> entries;
    std::vector<Setting> settings;
};
Salvage salvage(const std::filesystem::path& damagedFile);

// Turns a file of the first layout (no seals, no meta, application id 0) that passes SQLite's
// integrity check into the sealed layout, in one transaction; true when it did.
bool upgradeFirstLayout(const std::filesystem::path& path);

}  // namespace zh::outboxfile
