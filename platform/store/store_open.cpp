// Opening the save file with the careful open of every kept file, and telling the log and the
// player what it found.
#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/store/careful_open.h"
#include "platform/store/store.h"
#include "platform/store/store_database.h"
#include "platform/store/store_file.h"

namespace zh {

namespace fs = std::filesystem;
using storefile::Contents;
using storefile::Verdict;
using StoreOutcome = StoreReport::Outcome;

namespace {

// The store's outcomes are the careful open's, in the same order (store.h cannot see that header).
static_assert(static_cast<int>(StoreOutcome::rolledBack) == static_cast<int>(storefile::OpenReport::Outcome::rolledBack));
static_assert(static_cast<int>(StoreOutcome::unavailable) == static_cast<int>(storefile::OpenReport::Outcome::unavailable));

// Ties the general careful open to this store: the paths of the save, its backup and its
// generation mark, then how to check a file and how to create an empty one. The check holds a
// reference to `contents`, which must therefore outlive the returned KeptFile.
storefile::KeptFile saveFiles(const fs::path& dir, Contents& contents) {
    return {dir / "save.db", dir / "save.backup.db", dir / "save.generation",
            [&contents](const fs::path& path, std::unique_ptr<sqlite::Connection>& c, storefile::Identity& identity) {
                // Each check replaces `contents`, so afterwards it describes the last file
                // checked. Store::open relies on that being the file whose connection it receives.
                Verdict v = storefile::checkFile(path, c, contents);
                // Filled in on failure too; checkFile has then cleared `contents`, so the identity
                // is 0 and 0.
                identity = {contents.storeId, contents.generation};
                return v;
            },
            storefile::createEmptyFile};
}

// Gives the first half of the log line for a restored or fresh start. An empty damagedFile means
// nothing was kept aside, which is reported as a missing file, without the problem text.
std::string whatHappened(const StoreReport& report) {
    const auto store = report.storeFile.string();
    if (report.damagedFile.empty()) return fmt::format("The save file {} was missing", store);
    return fmt::format("The save file {} was damaged ({}); it was kept as {}", store, report.problem,
                       report.damagedFile.string());
}

// One clear line for the log and one sentence for the player.
void tell(StoreReport& report, const std::string& backupNote, std::size_t keys) {
    const auto store = report.storeFile.string();
    switch (report.outcome) {
    case StoreOutcome::fresh:
        log().info(fmt::format("Created a new save file {}", store));
        break;
    case StoreOutcome::opened:
        log().info(fmt::format("Opened the save file {} ({} keys)", store, keys));
        break;
    case StoreOutcome::restored:
        log().warning(fmt::format("{}; the backup {} was restored", whatHappened(report), report.backupFile.string()));
        report.playerMessage = "Your saved progress could not be read, so it was restored from the last backup.";
        break;
    case StoreOutcome::startedFreshAfterDamage:
        log().warning(fmt::format("{}; {}, so progress starts fresh", whatHappened(report), backupNote));
        report.playerMessage = "Your saved progress could not be read and there is no good backup, so "
                               "progress starts fresh. The damaged file was kept.";
        break;
    case StoreOutcome::rolledBack:
        log().warning(fmt::format("The save file {} lost its latest saves after an interruption ({}){}", store,
                                  report.problem,
                                  report.damagedFile.empty() ? "" : "; its -wal file was kept as " + report.damagedFile.string()));
        report.playerMessage = "Your latest progress could not be read back after the game was interrupted, so "
                               "it continues from an earlier save.";
        break;
    case StoreOutcome::unavailable:
        log().error(fmt::format("The save file {} cannot be used ({}){}; progress will not be saved", store,
                                report.problem, report.damagedFile.empty() ? "" : "; the damaged file was kept as " + report.damagedFile.string()));
        report.playerMessage = "Your progress cannot be saved on this device: the save file cannot be used.";
        break;
    }
}

}  // namespace

// Lets openKept find or create a usable file, then prepares the save statements, records the
// generation in the mark and loads the rows into memory. The report is filled on success and on
// failure, and tell() runs once on either path, after the outcome is final.
std::unique_ptr<Store> Store::open(const fs::path& dataDir, StoreReport& report) {
    // Clears what an earlier use of the report left, since tell() doesn't set playerMessage for
    // fresh or opened.
    report = {};
    report.storeFile = dataDir / "save.db";
    Contents contents;
    storefile::KeptFile kept = saveFiles(dataDir, contents);
    storefile::OpenReport opened;
    std::unique_ptr<sqlite::Connection> connection;
    Verdict v = storefile::openKept(kept, opened, connection);
    // The cast goes by number and depends on both enums having the same order; the static_asserts
    // above stop the build if the last two values drift apart.
    report.outcome = static_cast<StoreOutcome>(opened.outcome);
    report.damagedFile = opened.damagedFile;
    report.backupFile = opened.backupFile;
    report.problem = opened.problem;
    std::unique_ptr<Database> db;
    if (v.ok()) {
        db = std::make_unique<Database>(std::move(connection), contents.storeId);
        // Must be set before the first save, which stores this number plus one: a file at 7 gets
        // 8. Left at 0, the next save would write 1 and the file would seem older than its mark.
        db->generation = contents.generation;
        // A failed prepare makes the whole open fail, even though openKept succeeded. Trouble with
        // the mark only logs a warning, because saving works without it.
        if (!db->prepare()) v = Verdict::unavailable(db->connection->error());
        else if (!db->mark.open(kept.mark) || !db->mark.write({contents.storeId, contents.generation}))
            log().warning(fmt::format("The save generation cannot be kept in {}; a lost save could go unnoticed",
                                      kept.mark.string()));
    }
    // Reached when openKept failed or a statement couldn't be prepared, so outcome and problem are
    // set again from the verdict. In the second case `db` closes the connection on return.
    if (!v.ok()) {
        report.outcome = StoreOutcome::unavailable;
        report.problem = v.problem;
        tell(report, opened.backupNote, 0);
        return nullptr;
    }
    std::unique_ptr<Store> store(new Store(std::move(db)));
    // The rows are already in strict key order from readEntries, as addLoaded needs, and they
    // enter clean, so save() right after opening runs no SQL.
    for (const auto& [key, value] : contents.rows) store->addLoaded(key, value);
    tell(report, opened.backupNote, contents.rows.size());
    return store;
}

}  // namespace zh
