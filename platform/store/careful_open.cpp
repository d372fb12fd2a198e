/*
 * Opens a database that is kept with a backup and a generation mark, and hands out a connection
 * only after the file has passed the caller's check. Opening::run() clears leftovers, then uses
 * the present file, restores the backup, or creates an empty file, moving damaged files aside
 * first. New files are built under a ".new" name and renamed into place. The mark is a small
 * separate file with the store id and commit count; when it is ahead of the database, commits were
 * lost. The report is filled along the way, and later steps read the outcome that earlier ones
 * set.
 */
#include "platform/store/careful_open.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/store/fnv.h"
#include "platform/store/save_files.h"

namespace zh::storefile {

namespace fs = std::filesystem;
using Outcome = OpenReport::Outcome;

namespace {

struct Opened {
    std::unique_ptr<sqlite::Connection> connection;
    Identity identity;
};

// WAL with synchronous=FULL: a commit that returned survives a crash and a power cut.
Verdict configure(sqlite::Connection& c) {
    sqlite::Statement mode(c, "PRAGMA journal_mode = WAL");
    const unsigned char* text = mode.ok() && mode.step() == SQLITE_ROW ? sqlite3_column_text(mode.get(), 0) : nullptr;
    if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "wal")
        return Verdict::unavailable("the write-ahead journal cannot be used: " + c.error());
    if (c.exec("PRAGMA synchronous = FULL") != SQLITE_OK) return Verdict::unavailable(c.error());
    // Turning this flag off keeps SQLite's checkpoint on close: the last connection to close moves
    // the -wal contents into the database.
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

class Opening {
public:
    // Each copy is named after its target and so lies in the same folder, where a finished copy
    // can be renamed over the target.
    Opening(const KeptFile& kept, OpenReport& report)
        : kept_(kept), report_(report), fileCopy_(savefiles::withSuffix(kept.file, ".new")),
          backupCopy_(savefiles::withSuffix(kept.backup, ".new")), walCopy_(savefiles::withSuffix(kept.file, ".wal-copy")) {}

    Verdict run(Opened& o) {
        std::error_code ec;
        fs::create_directories(kept_.file.parent_path(), ec);
        if (ec) return Verdict::unavailable(fmt::format("the data folder cannot be created: {}", ec.message()));
        for (const fs::path& name : {kept_.file, kept_.backup, kept_.mark, savefiles::withSuffix(kept_.file, "-wal")})
            if (std::string link = savefiles::linkProblem(name); !link.empty()) return Verdict::unavailable(link);
        // Leftovers of an interrupted copy are incomplete by definition.
        savefiles::removeWithSideFiles(fileCopy_);
        savefiles::removeWithSideFiles(backupCopy_);
        fs::remove(walCopy_, ec);
        bool present = fs::exists(kept_.file, ec);
        // A file that cannot even be looked at is not a missing file: never create one over it.
        if (ec) return Verdict::unavailable(fmt::format("the file cannot be looked at: {}", ec.message()));
        Verdict v = present ? openExisting(o) : openWithoutFile(o);
        fs::remove(walCopy_, ec);
        if (!v.ok()) return v;
        report_.identity = o.identity;
        return configure(*o.connection);
    }

private:
    Verdict openExisting(Opened& o) {
        keepWalCopy();
        Verdict v = kept_.check(kept_.file, o.connection, o.identity);
        if (v.ok()) {
            // Has to be set before the next two calls: noticeRollback() may replace it with
            // rolledBack, and refreshBackup() reads it to decide whether to copy.
            report_.outcome = Outcome::opened;
            noticeRollback(o.identity);
            refreshBackup(o);
            return v;
        }
        // This failure does not show that the contents are bad, so the file stays where it is and
        // no recovery starts.
        if (v.failure == sqlite::Failure::unavailable) return v;
        report_.problem = v.problem;
        std::string error;
        // recover() puts another file under this name, so it may run only once the damaged one has
        // been moved away.
        if (!savefiles::moveAside(kept_.file, report_.damagedFile, error))
            return Verdict::unavailable(fmt::format("{}, and it cannot be kept aside ({}), so it is left as it is", v.problem, error));
        return recover(o);
    }

    Verdict openWithoutFile(Opened& o) {
        std::error_code ec;
        if (savefiles::existsWithSideFiles(kept_.file)) {
            // A -wal file without its database must never meet a new database of that name.
            report_.problem = "the file is missing but its -wal or -shm file is not";
            std::string error;
            if (!savefiles::moveAside(kept_.file, report_.damagedFile, error)) return Verdict::unavailable(error);
        } else if (!fs::exists(kept_.backup, ec)) {
            // exists() also returns false when the look itself failed; only a clear error code
            // means there is no backup and a fresh start is right.
            if (ec) return Verdict::unavailable(fmt::format("the backup cannot be looked at: {}", ec.message()));
            report_.outcome = Outcome::fresh;
            return startFresh(o);
        } else {
            report_.problem = "the file is missing";
        }
        return recover(o);
    }

    Verdict recover(Opened& o) {
        bool backupDamaged = false;
        if (restore(o, backupDamaged)) {
            report_.outcome = Outcome::restored;
            report_.backupFile = kept_.backup;
            return {};
        }
        // startFresh() ends by writing a new backup under the same name, which would replace the
        // damaged one if it were not moved first. The note then reads "the backup X cannot be used
        // (...) and was kept as Y".
        if (backupDamaged) {
            fs::path keptAs;
            std::string error;
            if (!savefiles::moveAside(kept_.backup, keptAs, error)) return Verdict::unavailable(error);
            report_.backupNote += fmt::format(" and was kept as {}", keptAs.string());
        }
        report_.outcome = Outcome::startedFreshAfterDamage;
        return startFresh(o);
    }

    bool restore(Opened& o, bool& backupDamaged) {
        std::error_code ec;
        if (!fs::exists(kept_.backup, ec)) {
            report_.backupNote = "there is no backup";
            return false;
        }
        std::unique_ptr<sqlite::Connection> backup;
        Identity identity;
        Verdict v = kept_.check(kept_.backup, backup, identity);
        if (v.ok()) v = installCopy(backup->get(), fileCopy_, kept_.file);
        backup.reset();
        // The earlier checks opened the backup and its copy; this one opens the installed file and
        // gives the caller its connection and identity.
        if (v.ok()) v = kept_.check(kept_.file, o.connection, o.identity);
        if (!v.ok()) {
            backupDamaged = v.failure == sqlite::Failure::damaged;
            report_.backupNote = fmt::format("the backup {} cannot be used ({})", kept_.backup.string(), v.problem);
        }
        return v.ok();
    }

    Verdict startFresh(Opened& o) {
        // Built under the temporary name, so an interruption leaves no half-made database under
        // the real one. The next start removes the leftover.
        if (auto v = kept_.createEmpty(fileCopy_); !v.ok()) return v;
        std::string error;
        if (!savefiles::replaceFile(fileCopy_, kept_.file, error)) return Verdict::unavailable(error);
        Verdict v = kept_.check(kept_.file, o.connection, o.identity);
        if (v.ok()) refreshBackup(o);
        return v;
    }

    // Copies the database open on `from` to `copy`, checks the copy and renames it to `to`.
    Verdict installCopy(sqlite3* from, const fs::path& copy, const fs::path& to) {
        if (auto v = copyDatabase(from, copy); !v.ok()) return v;
        std::unique_ptr<sqlite::Connection> c;
        Identity identity;
        // Whatever is wrong with the copy is reported as unavailable, so restore() does not take a
        // bad copy for a damaged backup.
        if (auto v = kept_.check(copy, c, identity); !v.ok())
            return Verdict::unavailable("the copy does not pass its checks: " + v.problem);
        // Closed before the rename, because SQLite derives the -wal and -shm names from the path
        // the database was opened under.
        c.reset();
        std::string error;
        if (!savefiles::replaceFile(copy, to, error)) return Verdict::unavailable(error);
        return {};
    }

    // Only a file that has just passed every check becomes the backup, and only through a checked
    // copy, so the backup on disk is always the newest good one. A restored file is not copied
    // back: it is the backup. A file that lost commits is not either: the backup may hold them.
    void refreshBackup(const Opened& o) {
        if (report_.outcome == Outcome::rolledBack) return;
        Verdict v = installCopy(o.connection->get(), backupCopy_, kept_.backup);
        if (v.ok()) return;
        savefiles::removeWithSideFiles(backupCopy_);
        log().warning(fmt::format("The backup {} could not be refreshed ({}); the previous one is kept",
                                  kept_.backup.string(), v.problem));
    }

    // Checking the file replays its -wal; a -wal that turns out to have lost commits is kept as it was.
    void keepWalCopy() {
        fs::path wal = savefiles::withSuffix(kept_.file, "-wal");
        std::error_code ec;
        if (savefiles::nonEmpty(wal)) fs::copy_file(wal, walCopy_, fs::copy_options::overwrite_existing, ec);
    }

    // Compares the checked file with the mark. With the mark at 12 and the file at 9, three
    // commits are gone and the outcome becomes rolledBack; the file stays in use. A mark that is
    // unreadable, belongs to another store id, or is level with or behind the file says nothing.
    void noticeRollback(const Identity& found) {
        Identity marked;
        if (!GenerationMark::read(kept_.mark, marked) || marked.storeId != found.storeId ||
            marked.generation <= found.generation)
            return;
        report_.outcome = Outcome::rolledBack;
        report_.markedGeneration = marked.generation;
        report_.problem = fmt::format("it holds {} commits, but {} had returned", found.generation, marked.generation);
        std::error_code ec;
        if (!fs::exists(walCopy_, ec)) return;
        fs::path name = savefiles::withSuffix(kept_.file, ".rolled-back-wal");
        // Takes the first free name, going on to "-2", "-3" and so forth, so journals kept from
        // earlier rollbacks are not overwritten.
        for (int n = 2; fs::exists(name, ec); ++n) name = savefiles::withSuffix(kept_.file, fmt::format(".rolled-back-wal-{}", n));
        fs::rename(walCopy_, name, ec);
        if (!ec) report_.damagedFile = name;
    }

    const KeptFile& kept_;
    OpenReport& report_;
    fs::path fileCopy_, backupCopy_, walCopy_;
};

constexpr char markMagic[8] = {'Z', 'H', 'G', 'E', 'N', '1', 0, 0};

// Lowest byte first whatever the machine's own order: 258 is stored as 2, 1 and six zeros. get64()
// starts from the last byte and gets 1 * 256 + 2 back.
void put64(unsigned char* at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

std::uint64_t get64(const unsigned char* at) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | at[i];
    return v;
}

// Hashes the first 24 bytes (magic, store id, generation), so write() must fill those before
// calling it.
std::uint64_t markCheck(const unsigned char* bytes) {
    return fnv1a(std::string_view(reinterpret_cast<const char*>(bytes), 24));
}

}  // namespace

// `connection` is replaced only on success. On failure the outcome and problem are overwritten,
// but other fields such as damagedFile remain and still tell where a file was moved.
Verdict openKept(const KeptFile& kept, OpenReport& report, std::unique_ptr<sqlite::Connection>& connection) {
    report = {};
    Opening opening(kept, report);
    Opened o;
    Verdict v = opening.run(o);
    if (!v.ok()) {
        report.outcome = Outcome::unavailable;
        report.problem = v.problem;
        return v;
    }
    connection = std::move(o.connection);
    return v;
}

GenerationMark::~GenerationMark() {
    if (fd_ >= 0) ::close(fd_);
}

bool GenerationMark::open(const fs::path& path) {
    if (fd_ >= 0) ::close(fd_);
    // Without O_TRUNC the old mark stays readable until the first write. O_NOFOLLOW refuses a
    // symbolic link as the last part of the path, and O_NONBLOCK makes opening a pipe without a
    // reader fail instead of wait.
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    return fd_ >= 0;
}

bool GenerationMark::write(Identity identity) {
    if (fd_ < 0) return false;
    unsigned char bytes[32];
    std::memcpy(bytes, markMagic, 8);
    put64(bytes + 8, identity.storeId);
    put64(bytes + 16, identity.generation);
    put64(bytes + 24, markCheck(bytes));
    // No sync of its own: the commit it follows was synced, so a power cut can only leave the
    // mark behind the file, never ahead of it.
    return ::pwrite(fd_, bytes, sizeof bytes, 0) == static_cast<ssize_t>(sizeof bytes);
}

bool GenerationMark::read(const fs::path& path, Identity& identity) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // One byte more than a mark has, so a longer file reads as 33 and is refused like a short one.
    // `identity` is set only after length, magic and hash all agree.
    unsigned char bytes[33];
    ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    ::close(fd);
    if (n != 32 || std::memcmp(bytes, markMagic, 8) != 0 || get64(bytes + 24) != markCheck(bytes)) return false;
    identity = {get64(bytes + 8), get64(bytes + 16)};
    return true;
}

}  // namespace zh::storefile
