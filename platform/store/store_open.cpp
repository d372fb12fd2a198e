// Opening the save file. SQLite accepts damaged files quietly, so every file is checked before
// use; a damaged one is never replaced in place: it is renamed aside with its side files, then the
// backup comes back or the store starts empty. Every new file is written under a temporary name,
// checked and renamed, so a crash at any moment leaves either the old files or complete new ones.
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/store/save_files.h"
#include "platform/store/store.h"
#include "platform/store/store_database.h"
#include "platform/store/store_file.h"

namespace zh {

namespace fs = std::filesystem;
using storefile::Contents;
using storefile::Verdict;
using Outcome = StoreReport::Outcome;

namespace {

struct Paths {
    explicit Paths(const fs::path& dir)
        : dir(dir), store(dir / "save.db"), backup(dir / "save.backup.db"),
          storeCopy(savefiles::withSuffix(store, ".new")), backupCopy(savefiles::withSuffix(backup, ".new")) {}
    fs::path dir, store, backup, storeCopy, backupCopy;
};

struct Opened {
    std::unique_ptr<sqlite::Connection> connection;
    Contents contents;
};

// Copies the database open on `from` to `copy`, checks the copy and renames it to `to`.
Verdict installCopy(sqlite3* from, const fs::path& copy, const fs::path& to) {
    if (auto v = storefile::copyDatabase(from, copy); !v.ok()) return v;
    std::unique_ptr<sqlite::Connection> c;
    Contents contents;
    if (auto v = storefile::checkFile(copy, c, contents); !v.ok())
        return Verdict::unavailable("the copy does not pass its checks: " + v.problem);
    c.reset();
    std::string error;
    if (!savefiles::replaceFile(copy, to, error)) return Verdict::unavailable(error);
    return {};
}

// WAL with synchronous=FULL: a save that returned survives a crash and a power cut.
Verdict configure(sqlite::Connection& c) {
    sqlite::Statement mode(c, "PRAGMA journal_mode = WAL");
    const unsigned char* text = mode.ok() && mode.step() == SQLITE_ROW ? sqlite3_column_text(mode.get(), 0) : nullptr;
    if (!text || std::string_view(reinterpret_cast<const char*>(text)) != "wal")
        return Verdict::unavailable("the write-ahead journal cannot be used: " + c.error());
    if (c.exec("PRAGMA synchronous = FULL") != SQLITE_OK) return Verdict::unavailable(c.error());
    sqlite3_db_config(c.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

class Opening {
public:
    Opening(const fs::path& dir, StoreReport& report) : paths_(dir), report_(report) {}

    Verdict run(Opened& o) {
        report_.storeFile = paths_.store;
        std::error_code ec;
        fs::create_directories(paths_.dir, ec);
        if (ec) return Verdict::unavailable(fmt::format("the data folder cannot be created: {}", ec.message()));
        // Leftovers of an interrupted copy are incomplete by definition.
        savefiles::removeWithSideFiles(paths_.storeCopy);
        savefiles::removeWithSideFiles(paths_.backupCopy);
        bool present = fs::exists(paths_.store, ec);
        // A file that cannot even be looked at is not a missing file: never create one over it.
        if (ec) return Verdict::unavailable(fmt::format("the save file cannot be looked at: {}", ec.message()));
        Verdict v = present ? openExisting(o) : openWithoutFile(o);
        return v.ok() ? configure(*o.connection) : v;
    }

    // One clear line for the log and one sentence for the player.
    void tell(std::size_t keys) {
        const auto store = paths_.store.string();
        switch (report_.outcome) {
        case Outcome::fresh:
            log().info(fmt::format("Created a new save file {}", store));
            break;
        case Outcome::opened:
            log().info(fmt::format("Opened the save file {} ({} keys)", store, keys));
            break;
        case Outcome::restored:
            log().warning(fmt::format("{}; the backup {} was restored", whatHappened(), paths_.backup.string()));
            report_.playerMessage = "Your saved progress could not be read, so it was restored from the last backup.";
            break;
        case Outcome::startedFreshAfterDamage:
            log().warning(fmt::format("{}; {}, so progress starts fresh", whatHappened(), backupNote_));
            report_.playerMessage = "Your saved progress could not be read and there is no good backup, so "
                                    "progress starts fresh. The damaged file was kept.";
            break;
        case Outcome::unavailable:
            log().error(fmt::format("The save file {} cannot be used ({}){}; progress will not be saved", store,
                                    report_.problem, report_.damagedFile.empty() ? "" : "; the damaged file was kept as " + report_.damagedFile.string()));
            report_.playerMessage = "Your progress cannot be saved on this device: the save file cannot be used.";
            break;
        }
    }

private:
    Verdict openExisting(Opened& o) {
        Verdict v = storefile::checkFile(paths_.store, o.connection, o.contents);
        if (v.ok()) {
            report_.outcome = Outcome::opened;
            refreshBackup(o);
            return v;
        }
        if (v.failure == sqlite::Failure::unavailable) return v;
        report_.problem = v.problem;
        std::string error;
        if (!savefiles::moveAside(paths_.store, report_.damagedFile, error))
            return Verdict::unavailable(fmt::format("{}, and it cannot be kept aside ({}), so it is left as it is", v.problem, error));
        return recover(o);
    }

    Verdict openWithoutFile(Opened& o) {
        std::error_code ec;
        if (savefiles::existsWithSideFiles(paths_.store)) {
            // A -wal file without its database must never meet a new database of that name.
            report_.problem = "the save file is missing but its -wal or -shm file is not";
            std::string error;
            if (!savefiles::moveAside(paths_.store, report_.damagedFile, error)) return Verdict::unavailable(error);
        } else if (!fs::exists(paths_.backup, ec)) {
            if (ec) return Verdict::unavailable(fmt::format("the backup cannot be looked at: {}", ec.message()));
            report_.outcome = Outcome::fresh;
            return startFresh(o);
        } else {
            report_.problem = "the save file is missing";
        }
        return recover(o);
    }

    Verdict recover(Opened& o) {
        bool backupDamaged = false;
        if (restore(o, backupDamaged)) {
            report_.outcome = Outcome::restored;
            report_.backupFile = paths_.backup;
            return {};
        }
        if (backupDamaged) {
            fs::path kept;
            std::string error;
            if (!savefiles::moveAside(paths_.backup, kept, error)) return Verdict::unavailable(error);
            backupNote_ += fmt::format(" and was kept as {}", kept.string());
        }
        report_.outcome = Outcome::startedFreshAfterDamage;
        return startFresh(o);
    }

    bool restore(Opened& o, bool& backupDamaged) {
        std::error_code ec;
        if (!fs::exists(paths_.backup, ec)) {
            backupNote_ = "there is no backup";
            return false;
        }
        std::unique_ptr<sqlite::Connection> backup;
        Contents contents;
        Verdict v = storefile::checkFile(paths_.backup, backup, contents);
        if (v.ok()) v = installCopy(backup->get(), paths_.storeCopy, paths_.store);
        backup.reset();
        if (v.ok()) v = storefile::checkFile(paths_.store, o.connection, o.contents);
        if (!v.ok()) {
            backupDamaged = v.failure == sqlite::Failure::damaged;
            backupNote_ = fmt::format("the backup {} cannot be used ({})", paths_.backup.string(), v.problem);
        }
        return v.ok();
    }

    Verdict startFresh(Opened& o) {
        if (auto v = storefile::createEmptyFile(paths_.storeCopy); !v.ok()) return v;
        std::string error;
        if (!savefiles::replaceFile(paths_.storeCopy, paths_.store, error)) return Verdict::unavailable(error);
        Verdict v = storefile::checkFile(paths_.store, o.connection, o.contents);
        if (v.ok()) refreshBackup(o);
        return v;
    }

    // Only a file that has just passed every check becomes the backup, and only through a checked
    // copy, so the backup on disk is always the newest good one. A restored store is not copied
    // back: it is the backup.
    void refreshBackup(const Opened& o) {
        Verdict v = installCopy(o.connection->get(), paths_.backupCopy, paths_.backup);
        if (v.ok()) return;
        savefiles::removeWithSideFiles(paths_.backupCopy);
        log().warning(fmt::format("The backup {} could not be refreshed ({}); the previous one is kept",
                                  paths_.backup.string(), v.problem));
    }

    std::string whatHappened() const {
        if (report_.damagedFile.empty()) return fmt::format("The save file {} was missing", paths_.store.string());
        return fmt::format("The save file {} was damaged ({}); it was kept as {}", paths_.store.string(),
                           report_.problem, report_.damagedFile.string());
    }

    Paths paths_;
    StoreReport& report_;
    std::string backupNote_;  // why the backup did not come back
};

}  // namespace

std::unique_ptr<Store> Store::open(const fs::path& dataDir, StoreReport& report) {
    report = {};
    Opening opening(dataDir, report);
    Opened o;
    Verdict v = opening.run(o);
    std::unique_ptr<Database> db;
    if (v.ok()) {
        db = std::make_unique<Database>(std::move(o.connection), o.contents.storeId);
        if (!db->prepare()) v = Verdict::unavailable(db->connection->error());
    }
    if (!v.ok()) {
        report.outcome = Outcome::unavailable;
        report.problem = v.problem;
        opening.tell(0);
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(std::move(db)));
    for (const auto& [key, value] : o.contents.rows) store->addLoaded(key, value);
    opening.tell(o.contents.rows.size());
    return store;
}

}  // namespace zh
