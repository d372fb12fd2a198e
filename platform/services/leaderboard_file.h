#pragma once
// The local leaderboard's file, kept as carefully as the save: one SQLite database whose every
// submission carries a seal (a hash of the file's id and the row), and whose meta table holds the
// number of submissions and the sum of their seals. A flipped bit in a score breaks its seal; a
// submission that went missing breaks the count and the sum. Submissions are only ever added, so
// the count is also the file's generation.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/careful_open.h"

namespace zh::leaderboardfile {

extern const storefile::FileFormat format;

struct Submission {
    std::int64_t id = 0;
    std::string board;
    std::int64_t score = 0;
    std::int64_t submittedAt = 0;  // seconds since 1970-01-01 UTC
};

struct Summary {
    std::uint64_t storeId = 0;
    std::uint64_t count = 0;  // submissions in the file
    std::uint64_t sum = 0;    // of their seals, modulo 2^64
    std::int64_t lastId = 0;  // the highest submission id
};

// The seal of one submission in the file with id `storeId`.
std::uint64_t seal(std::uint64_t storeId, const Submission& s);

// Checks the file at `path` completely and reads its summary; the connection stays open on success.
storefile::Verdict checkFile(const std::filesystem::path& path, std::unique_ptr<sqlite::Connection>& connection,
                             Summary& summary);
storefile::Verdict createEmptyFile(const std::filesystem::path& path);

// Adds `s` (its id must be summary.lastId + 1) and the new count and sum in one transaction, and
// moves `summary` on only when that committed.
storefile::Verdict add(sqlite::Connection& c, Summary& summary, const Submission& s);

// The submissions of a damaged file that still carry their seal, read as far as the damage lets.
std::vector<Submission> salvage(const std::filesystem::path& damagedFile);

// Turns a file of the first layout (no seals, no meta, application id 0) that passes SQLite's
// integrity check into the sealed layout, in one transaction; true when it did.
bool upgradeFirstLayout(const std::filesystem::path& path);

}  // namespace zh::leaderboardfile
