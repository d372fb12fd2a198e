#pragma once
// File moves around the save file. A SQLite file travels with its side files (-wal, -shm,
// -journal), so every move and removal here takes them along.
#include <filesystem>
#include <string>
#include <string_view>

namespace zh::savefiles {

// `file` with `suffix` appended to its name ("save.db" + "-wal").
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);
bool nonEmpty(const std::filesystem::path& file);  // exists and holds at least one byte
bool existsWithSideFiles(const std::filesystem::path& file);  // the file or any side file exists
// The absolute path written for a SQLite "file:" URI, with '%', '?' and '#' escaped.
std::string uriPath(const std::filesystem::path& file);

// Empty when `file` is not a symbolic link (or does not exist); else "<file> is a symbolic link,
// which is not followed". Files in the data folder are never opened through a link: a link could
// send writes out of the folder or create its target.
std::string linkProblem(const std::filesystem::path& file);

void removeWithSideFiles(const std::filesystem::path& file);
// Renames `file` and its side files to "<file>.damaged-YYYYmmdd-HHMMSS" (local time; "-2" and so on
// when taken) and returns true with the new name in `keptAs`; on failure `error` says why.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& keptAs, std::string& error);
// Renames `from` over `to` (atomic on one file system) and syncs the folder, so the new name
// survives a power cut.
bool replaceFile(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace zh::savefiles
