/*
 * Names, inspects, moves and removes database files along with the side files that SQLite pairs
 * with them by name. Setting a file aside picks a free name, renames the main file, then its side
 * files, and syncs the folder last. File system errors come back as return values and messages,
 * not exceptions.
 */
#include "platform/store/save_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <ctime>

#include <fmt/format.h>

namespace zh::savefiles {

namespace fs = std::filesystem;

namespace {

// Shared by the existence test, the removal and the move aside, so a suffix added here reaches all
// three.
constexpr std::array<std::string_view, 3> sideSuffixes = {"-wal", "-shm", "-journal"};

std::string dateStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

fs::path freeDamagedName(const fs::path& file) {
    fs::path base = withSuffix(file, ".damaged-" + dateStamp());
    fs::path name = base;
    // Side files count as taken, so a new damaged file never joins an older one's -wal. Numbers
    // are added to the base name, giving "-2", then "-3".
    for (int n = 2; existsWithSideFiles(name); ++n) name = withSuffix(base, fmt::format("-{}", n));
    return name;
}

// A rename is durable only once the folder that holds the name is synced.
void syncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += std::string(suffix);
    return result;
}

bool nonEmpty(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return !ec && size > 0;
}

bool existsWithSideFiles(const fs::path& file) {
    std::error_code ec;
    if (fs::exists(file, ec)) return true;
    for (auto suffix : sideSuffixes)
        if (fs::exists(withSuffix(file, suffix), ec)) return true;
    return false;
}

std::string uriPath(const fs::path& file) {
    std::error_code ec;
    std::string plain = fs::absolute(file, ec).string();
    if (ec) plain = file.string();
    std::string escaped;
    for (char c : plain) {
        // '%' is escaped too, or a folder named "a%20b" would be decoded to "a b"; "a?b" becomes
        // "a%3Fb".
        if (c == '%' || c == '?' || c == '#') escaped += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        else escaped += c;
    }
    return escaped;
}

std::string linkProblem(const fs::path& file) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing is found as well.
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return {};
    return fmt::format("{} is a symbolic link, which is not followed", file.string());
}

void removeWithSideFiles(const fs::path& file) {
    std::error_code ec;
    // Removing a link deletes the link and not its target, and a missing file is no error.
    fs::remove(file, ec);
    for (auto suffix : sideSuffixes) fs::remove(withSuffix(file, suffix), ec);
}

bool moveAside(const fs::path& file, fs::path& keptAs, std::string& error) {
    keptAs = freeDamagedName(file);
    std::error_code ec;
    // The main file may be gone while side files remain; then only those move, and keptAs names a
    // file that does not exist.
    if (fs::exists(file, ec)) {
        fs::rename(file, keptAs, ec);
        if (ec) {
            error = fmt::format("cannot rename {} to {}: {}", file.string(), keptAs.string(), ec.message());
            return false;
        }
    }
    for (auto suffix : sideSuffixes) {
        fs::path side = withSuffix(file, suffix);
        if (!fs::exists(side, ec)) continue;
        // Side files take the new main name plus their suffix, so SQLite still pairs them there. A
        // failure here leaves the earlier renames done.
        fs::rename(side, withSuffix(keptAs, suffix), ec);
        if (ec) {
            error = fmt::format("cannot rename {}: {}", side.string(), ec.message());
            return false;
        }
    }
    syncDirectory(file.parent_path());
    return true;
}

bool replaceFile(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    // Only this one name moves, so `from` must be complete without side files, as copyDatabase
    // leaves its copy.
    fs::rename(from, to, ec);
    if (ec) {
        error = fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), ec.message());
        return false;
    }
    syncDirectory(to.parent_path());
    return true;
}

}  // namespace zh::savefiles
