/*
 * Stores queued entries and settings in SQLite, together with a summary holding a row count, a sum
 * of row seals and a generation number. open() lets openKept() check, restore or create the file,
 * prepares the statements and, after damage, merges in rows salvaged from the damaged file. Later
 * changes run through inTransaction(), which changes a copy of the summary and adopts it only
 * after the commit. The statements and the summary are shared by all methods without a lock, so an
 * outbox must be used from one thread at a time.
 */
#include "platform/services/outbox.h"

#include <fmt/format.h>

#include "platform/core/log.h"
#include "platform/services/outbox_file.h"
#include "platform/store/sqlite_handles.h"

namespace zh {

namespace {

namespace fs = std::filesystem;
using outboxfile::Summary;
using Outcome = storefile::OpenReport::Outcome;

// SQLITE_TRANSIENT makes SQLite copy the text, so the view need not outlive this call.
void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Puts the companion files in the same folder: outbox.db gives outbox.backup.db and
// outbox.generation.
fs::path beside(const fs::path& file, const char* suffix) {
    return file.parent_path() / (file.stem().string() + suffix);
}

}  // namespace

// Every write goes through put*/drop* below, which keep the summary's count and seal sum in step
// with the rows; a transaction writes the new summary and moves the kept one on only when it commits.
struct Outbox::Database {
    std::unique_ptr<sqlite::Connection> connection;  // first, so it closes after its statements
    Summary summary;                 // of the file as it stands
    storefile::GenerationMark mark;  // the generation of the last commit that returned
    sqlite::Statement begin, commit, rollback, nextId, entry, entrySeal, putEntry, dropEntry, oldest, count, setting,
        settingSeal, putSetting, dropSetting;

    // The tables must exist by now, since SQLite resolves their names while preparing. On false,
    // ready() takes the reason from the connection.
    bool prepare() {
        const sqlite::Connection& c = *connection;
        begin = sqlite::Statement(c, "BEGIN IMMEDIATE");
        commit = sqlite::Statement(c, "COMMIT");
        rollback = sqlite::Statement(c, "ROLLBACK");
        // The sequence table remembers ids of rows already deleted, so the id of a delivered entry
        // is not given out again: with 7 in the sequence and 5 as the highest row, the next is 8.
        // rebuildFrom() depends on this, as it takes equal ids for the same entry.
        nextId = sqlite::Statement(c, "SELECT MAX(COALESCE((SELECT seq FROM sqlite_sequence WHERE name = 'outbox'), 0),"
                                      " COALESCE((SELECT MAX(id) FROM outbox), 0)) + 1");
        entry = sqlite::Statement(c, fmt::format("SELECT {} FROM outbox WHERE id = ?1", outboxfile::entryColumns).c_str());
        entrySeal = sqlite::Statement(c, "SELECT seal FROM outbox WHERE id = ?1");
        putEntry = sqlite::Statement(c, "INSERT OR REPLACE INTO outbox (id, kind, board, score, name, value_json, key, made_at, seal)"
                                        " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
        // RETURNING hands back the seal of the deleted row, so the sum can be corrected without a
        // separate SELECT.
        dropEntry = sqlite::Statement(c, "DELETE FROM outbox WHERE id = ?1 RETURNING seal");
        oldest = sqlite::Statement(c, fmt::format("SELECT {} FROM outbox ORDER BY id LIMIT ?1", outboxfile::entryColumns).c_str());
        count = sqlite::Statement(c, "SELECT COUNT(*) FROM outbox");
        setting = sqlite::Statement(c, "SELECT value FROM settings WHERE name = ?1");
        settingSeal = sqlite::Statement(c, "SELECT seal FROM settings WHERE name = ?1");
        putSetting = sqlite::Statement(c, "INSERT OR REPLACE INTO settings (name, value, seal) VALUES (?1, ?2, ?3)");
        dropSetting = sqlite::Statement(c, "DELETE FROM settings WHERE name = ?1 RETURNING seal");
        for (const sqlite::Statement* s : {&begin, &commit, &rollback, &nextId, &entry, &entrySeal, &putEntry, &dropEntry,
                                           &oldest, &count, &setting, &settingSeal, &putSetting, &dropSetting})
            if (!s->ok()) return false;
        return true;
    }

    // Takes the seal of the row `s` finds (a SELECT of the seal, or a DELETE ... RETURNING it) out
    // of `next`; a row that is not there takes nothing.
    static bool unseal(sqlite::Statement& s, Summary& next) {
        int rc = s.step();
        if (rc == SQLITE_ROW) {
            --next.count;
            // Unsigned arithmetic wraps, so subtracting a seal undoes its addition exactly even
            // when the sum has overflowed. The column is signed, and the cast restores the same 64
            // bits.
            next.sum -= static_cast<std::uint64_t>(sqlite3_column_int64(s.get(), 0));
            // The second step must end the statement; a row that was not found is already done
            // after the first and counts as success.
            rc = s.step();
        }
        sqlite3_reset(s.get());
        return rc == SQLITE_DONE;
    }

    // Takes out the seal of the row being replaced before adding the new one. Replacing a row
    // moves the count from 3 to 2 and back to 3; a new id moves it from 3 to 4. After a failure
    // `next` may be half changed, so the caller must return false and let the transaction discard
    // it.
    bool put(const OutboxEntry& e, Summary& next) {
        sqlite3_bind_int64(entrySeal.get(), 1, e.id);
        if (!unseal(entrySeal, next)) return false;
        // The seal depends on the store's id as well as the entry, so a row salvaged from another
        // file is sealed afresh here rather than copied with its old seal.
        const std::uint64_t rowSeal = outboxfile::seal(next.storeId, e);
        sqlite3_stmt* s = putEntry.get();
        sqlite3_bind_int64(s, 1, e.id);
        // These numbers are stored in files, so they must keep their meaning.
        sqlite3_bind_int(s, 2, e.kind == OutboxEntry::Kind::score ? 0 : 1);
        bindText(s, 3, e.board);
        sqlite3_bind_int64(s, 4, e.score);
        bindText(s, 5, e.name);
        bindText(s, 6, e.values);
        bindText(s, 7, e.key);
        sqlite3_bind_int64(s, 8, e.madeAt);
        sqlite3_bind_int64(s, 9, static_cast<std::int64_t>(rowSeal));
        if (putEntry.run() != SQLITE_DONE) return false;
        ++next.count;
        next.sum += rowSeal;
        return true;
    }

    // An id that is not there is no error and leaves the summary as it was.
    bool drop(std::int64_t id, Summary& next) {
        sqlite3_bind_int64(dropEntry.get(), 1, id);
        return unseal(dropEntry, next);
    }

    // Settings share one count and sum with the entries, so summary.count is not the length of the
    // queue.
    bool put(const outboxfile::Setting& setting, Summary& next) {
        bindText(settingSeal.get(), 1, setting.first);
        if (!unseal(settingSeal, next)) return false;
        const std::uint64_t rowSeal = outboxfile::seal(next.storeId, setting);
        bindText(putSetting.get(), 1, setting.first);
        bindText(putSetting.get(), 2, setting.second);
        sqlite3_bind_int64(putSetting.get(), 3, static_cast<std::int64_t>(rowSeal));
        if (putSetting.run() != SQLITE_DONE) return false;
        ++next.count;
        next.sum += rowSeal;
        return true;
    }

    bool dropSettingNamed(std::string_view name, Summary& next) {
        bindText(dropSetting.get(), 1, name);
        return unseal(dropSetting, next);
    }

    std::optional<OutboxEntry> find(std::int64_t id) {
        sqlite3_bind_int64(entry.get(), 1, id);
        std::uint64_t ignored = 0;
        std::optional<OutboxEntry> found;
        if (entry.step() == SQLITE_ROW) found = outboxfile::entryAt(entry.get(), ignored);
        // Without the reset the SELECT would stay active and keep its read transaction open.
        sqlite3_reset(entry.get());
        return found;
    }

    std::int64_t newId() {
        std::int64_t id = nextId.step() == SQLITE_ROW ? sqlite3_column_int64(nextId.get(), 0) : 0;
        sqlite3_reset(nextId.get());
        return id;
    }
};

std::unique_ptr<Outbox> Outbox::open(const fs::path& file, std::string& error) {
    auto db = std::make_unique<Database>();
    Database& d = *db;
    outboxfile::upgradeFirstLayout(file);
    // Each check refills d.summary, so it describes the file checked last. The lambda refers to
    // the Database object itself.
    storefile::KeptFile kept{file, beside(file, ".backup.db"), beside(file, ".generation"),
                             [&d](const fs::path& path, std::unique_ptr<sqlite::Connection>& c, storefile::Identity& id) {
                                 storefile::Verdict v = outboxfile::checkFile(path, c, d.summary);
                                 id = {d.summary.storeId, d.summary.generation};
                                 return v;
                             },
                             outboxfile::createEmptyFile};
    storefile::OpenReport report;
    storefile::Verdict v = storefile::openKept(kept, report, d.connection);
    if (!v.ok()) {
        error = v.problem;
        return nullptr;
    }
    // Failing to keep the mark costs only a warning; the queue works without it.
    if (!d.mark.open(kept.mark))
        log().warning(fmt::format("Online: the generation cannot be kept in {}; a lost queued score could go unnoticed",
                                  kept.mark.string()));
    // Must come before rebuildFrom(), whose transaction runs on the prepared statements.
    std::unique_ptr<Outbox> outbox = ready(std::move(db), error);
    if (!outbox) return nullptr;
    // A rollback is left out: the file kept then is a -wal file, not a database that rows could be
    // read from.
    const bool damaged = report.outcome == Outcome::restored || report.outcome == Outcome::startedFreshAfterDamage;
    const std::size_t salvaged = damaged && !report.damagedFile.empty() ? outbox->rebuildFrom(report.damagedFile) : 0;
    // Written even when nothing was rebuilt, so the mark agrees with the file now open before the
    // first change.
    outbox->db_->mark.write({outbox->db_->summary.storeId, outbox->db_->summary.generation});
    const std::string name = file.string();
    const std::string keptAs = report.damagedFile.empty() ? "" : "; it was kept as " + report.damagedFile.string();
    switch (report.outcome) {
    case Outcome::fresh:
    case Outcome::opened:
    case Outcome::unavailable:
        break;
    case Outcome::restored:
    case Outcome::startedFreshAfterDamage:
        log().warning(fmt::format("Online: {} was {} ({}){}; {}, and {} queued rows were read back from it", name,
                                  report.damagedFile.empty() ? "missing" : "damaged", report.problem, keptAs,
                                  report.outcome == Outcome::restored ? "the backup was restored" : report.backupNote,
                                  salvaged));
        // One salvaged row is enough for the first message; the second is for a fresh start with
        // none.
        outbox->playerMessage_ =
            salvaged || report.outcome == Outcome::restored
                ? "The times waiting to go to the online leaderboard could not be read, so they were rebuilt from "
                  "the last backup and what could still be read. The damaged file was kept."
                : "The times waiting to go to the online leaderboard could not be read and there is no good backup, "
                  "so they will not be sent. The damaged file was kept.";
        break;
    case Outcome::rolledBack:
        log().warning(fmt::format("Online: {} lost its latest changes after an interruption ({}){}", name, report.problem,
                                  report.damagedFile.empty() ? "" : "; its -wal file was kept as " + report.damagedFile.string()));
        outbox->playerMessage_ = "Some of your latest times waiting to go to the online leaderboard could not be read "
                                 "back after the game was interrupted.";
        break;
    }
    return outbox;
}

// Uses the same schema and statements as a file, so the other methods need no special case. The
// contents vanish when the connection closes.
std::unique_ptr<Outbox> Outbox::inMemory(std::string& error) {
    auto db = std::make_unique<Database>();
    sqlite::Failure failure = sqlite::Failure::none;
    db->connection = sqlite::Connection::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    if (!db->connection) return nullptr;
    if (auto v = storefile::createSchema(*db->connection, outboxfile::format, nullptr, db->summary.storeId); !v.ok()) {
        error = v.problem;
        return nullptr;
    }
    return ready(std::move(db), error);
}

std::unique_ptr<Outbox> Outbox::ready(std::unique_ptr<Database> db, std::string& error) {
    if (!db->prepare()) {
        // Copied out before the return, which destroys the database and its connection.
        error = db->connection->error();
        return nullptr;
    }
    return std::unique_ptr<Outbox>(new Outbox(std::move(db)));
}

Outbox::Outbox(std::unique_ptr<Database> db) : db_(std::move(db)) {}
Outbox::~Outbox() = default;

template <class F>
bool Outbox::inTransaction(F&& work) {
    // The work changes only this copy. From generation 7 with 4 rows, adding one entry gives 8 and
    // 5; if any step fails, the kept summary still says 7 and 4, as the file does after the
    // rollback. `work` must not call another method that opens a transaction, since SQLite does
    // not nest BEGIN.
    Summary next = db_->summary;
    ++next.generation;
    // IMMEDIATE takes the write lock at the start, so a locked file is noticed before any work is
    // done. Nothing was begun on failure, so there is nothing to roll back.
    if (db_->begin.run() != SQLITE_DONE) return false;
    if (work(next) && outboxfile::writeSummary(*db_->connection, next) && db_->commit.run() == SQLITE_DONE) {
        db_->summary = next;
        // Comes after the commit, so the mark never names a generation whose commit has not
        // returned.
        db_->mark.write({next.storeId, next.generation});
        return true;
    }
    db_->rollback.run();
    return false;
}

// What the damaged file still holds under its seals goes over what the backup brought back: the
// same id is the same entry, and the damaged file has its latest key. An entry of the backup the
// damaged file lacks may have been delivered since; it stays, and its key makes a second delivery
// count once.
std::size_t Outbox::rebuildFrom(const fs::path& damagedFile) {
    outboxfile::Salvage found = outboxfile::salvage(damagedFile);
    std::size_t changed = 0;
    bool ok = inTransaction([&](Summary& next) {
        for (const OutboxEntry& e : found.entries) {
            std::optional<OutboxEntry> restored = db_->find(e.id);
            // A backup taken before a batch got its key holds the entry with an empty one. The
            // keys then differ and the damaged file's row wins, so a retry uses the key already
            // sent.
            if (restored && restored->key == e.key) continue;
            if (!db_->put(e, next)) return false;
            ++changed;
        }
        for (const outboxfile::Setting& s : found.settings) {
            // A setting the backup lacks compares unequal to any text and is therefore written.
            if (setting(s.first) == s.second) continue;
            if (!db_->put(s, next)) return false;
            ++changed;
        }
        return true;
    });
    // After a rollback none of the counted rows were kept, so the count is 0.
    return ok ? changed : 0;
}

bool Outbox::add(std::vector<OutboxEntry>& entries) {
    std::vector<std::int64_t> ids;
    bool ok = inTransaction([&](Summary& next) {
        // Read inside the transaction, where no other connection can write, and then counted up
        // locally: three entries starting from 8 get 8, 9 and 10.
        std::int64_t id = db_->newId();
        for (const OutboxEntry& e : entries) {
            OutboxEntry numbered = e;
            numbered.id = id++;
            if (!db_->put(numbered, next)) return false;
            ids.push_back(numbered.id);
        }
        return true;
    });
    // The caller's entries get their ids only after the commit, so a failed call leaves them
    // unchanged and they can be passed again.
    if (ok)
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i].id = ids[i];
    return ok;
}

// Ids rise in the order of adding, so this is the order of delivery. Rows that entryAt() gives
// nothing for are skipped, and the result can be shorter than the limit.
std::vector<OutboxEntry> Outbox::oldest(int limit) {
    std::vector<OutboxEntry> result;
    sqlite3_stmt* s = db_->oldest.get();
    sqlite3_bind_int(s, 1, limit);
    std::uint64_t ignored = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        if (auto e = outboxfile::entryAt(s, ignored)) result.push_back(std::move(*e));
    sqlite3_reset(s);
    return result;
}

// Rewrites each row through put() instead of updating the column, so the seal and the sum follow
// the new key. Ids no longer present are skipped.
bool Outbox::setKey(const std::vector<std::int64_t>& ids, std::string_view key) {
    return inTransaction([&](Summary& next) {
        for (std::int64_t id : ids) {
            std::optional<OutboxEntry> e = db_->find(id);
            if (!e) continue;
            e->key = key;
            if (!db_->put(*e, next)) return false;
        }
        return true;
    });
}

// One transaction for all ids, so a batch leaves the queue as a whole or not at all.
bool Outbox::remove(const std::vector<std::int64_t>& ids) {
    return inTransaction([&](Summary& next) {
        for (std::int64_t id : ids)
            if (!db_->drop(id, next)) return false;
        return true;
    });
}

// Counts the rows itself because the summary includes the settings too. A failed query gives 0.
std::int64_t Outbox::size() {
    sqlite3_stmt* s = db_->count.get();
    std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

std::optional<std::string> Outbox::setting(std::string_view name) {
    sqlite3_stmt* s = db_->setting.get();
    bindText(s, 1, name);
    std::optional<std::string> value;
    // The text is copied before the reset, which ends the life of SQLite's pointer. The byte count
    // keeps any embedded zero bytes.
    if (sqlite3_step(s) == SQLITE_ROW)
        value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                            static_cast<std::size_t>(sqlite3_column_bytes(s, 0)));
    sqlite3_reset(s);
    return value;
}

bool Outbox::setSetting(std::string_view name, std::string_view value) {
    return inTransaction([&](Summary& next) { return db_->put(outboxfile::Setting(name, value), next); });
}

// Clearing a setting that does not exist succeeds and still moves the generation on.
bool Outbox::clearSetting(std::string_view name) {
    return inTransaction([&](Summary& next) { return db_->dropSettingNamed(name, next); });
}

}  // namespace zh
