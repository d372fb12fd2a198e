/*
 * Keeps the saved keys in memory and writes the changed ones to SQLite. A setter changes the entry
 * and queues its index in dirty_; save() writes the queue, a new checksum and a new generation in
 * one transaction, and empties the queue only after the commit. sorted_ gives the key order that
 * the checksum needs, the same order in which the file is read back. Both lists hold entry
 * indexes, so an entry must keep its index when others are inserted.
 */
#include "platform/store/store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/store/checksum.h"
#include "platform/store/store_database.h"
#include "platform/store/store_file.h"

namespace zh {

Store::Store(std::unique_ptr<Database> db) : db_(std::move(db)) {}

Store::~Store() = default;

std::unique_ptr<Store> Store::inMemory() {
    std::string error;
    sqlite::Failure failure = sqlite::Failure::none;
    auto connection = sqlite::Connection::open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    std::uint64_t storeId = 0;
    if (!connection || !storefile::createSchema(*connection, storeId).ok()) return nullptr;
    auto db = std::make_unique<Database>(std::move(connection), storeId);
    if (!db->prepare()) return nullptr;
    return std::unique_ptr<Store>(new Store(std::move(db)));
}

float Store::getFloat(std::string_view key) const {
    auto value = find(key);
    // A key held as the other kind reads as 0 and isn't converted: after setInt(key, 5),
    // getFloat(key) gives 0.
    return value && value->kind == ValueKind::floating ? value->asFloat() : 0.0f;
}

std::int32_t Store::getInt(std::string_view key) const {
    auto value = find(key);
    return value && value->kind == ValueKind::integer ? value->asInt() : 0;
}

void Store::setFloat(std::string_view key, float value) { set(key, StoredValue::ofFloat(value)); }

void Store::setInt(std::string_view key, std::int32_t value) { set(key, StoredValue::ofInt(value)); }

std::optional<StoredValue> Store::find(std::string_view key) const {
    std::size_t i = entries_.indexOf(key);
    if (i == FlatStringMap<Entry>::npos) return std::nullopt;
    return entries_.valueAt(i).value;
}

std::vector<std::pair<std::string_view, StoredValue>> Store::entries() const {
    std::vector<std::pair<std::string_view, StoredValue>> all;
    all.reserve(sorted_.size());
    for (auto i : sorted_) all.emplace_back(entries_.keyAt(i), entries_.valueAt(i).value);
    return all;
}

void Store::addLoaded(std::string_view key, StoredValue value) {
    // Appending keeps sorted_ ordered only because the rows come in ascending order without
    // duplicates. The entry starts clean, so loading a file leaves nothing to save.
    sorted_.push_back(static_cast<std::uint32_t>(entries_.insert(key, Entry{value})));
}

// Runs every frame for every saved key: an unchanged value must cost one lookup and one compare.
void Store::set(std::string_view key, StoredValue value) {
    std::size_t i = entries_.indexOf(key);
    if (i == FlatStringMap<Entry>::npos) {
        i = entries_.insert(key, Entry{value});
        // The search runs before the new index joins sorted_, so it compares against the other
        // keys only. With "a" and "c" present, "b" lands before "c".
        auto at = std::lower_bound(sorted_.begin(), sorted_.end(), key,
                                   [this](std::uint32_t a, std::string_view k) { return entries_.keyAt(a) < k; });
        sorted_.insert(at, static_cast<std::uint32_t>(i));
    } else {
        Entry& entry = entries_.valueAt(i);
        // The compare covers kind and bits: setFloat(key, 0.0f) over an integer 0 is a change
        // although the bits are equal.
        if (entry.value == value) return;
        entry.value = value;
    }
    Entry& entry = entries_.valueAt(i);
    // The flag keeps an index in dirty_ at most once between successful saves, however often its
    // value changes. A value set from 1 to 2 and back to 1 stays queued and is written.
    if (!entry.dirty) {
        entry.dirty = true;
        dirty_.push_back(static_cast<std::uint32_t>(i));
    }
}

bool Store::save() {
    if (dirty_.empty()) return true;
    bool ok = writeChanges();
    if (ok) {
        for (auto i : dirty_) entries_.valueAt(i).dirty = false;
        dirty_.clear();
    }
    noteSaveResult(ok);
    return ok;
}

bool Store::writeChanges() {
    Database& d = *db_;
    // BEGIN IMMEDIATE takes the write lock here, so another writer makes the save fail before any
    // row is written.
    bool ok = d.begin.run() == SQLITE_DONE;
    for (std::size_t n = 0; ok && n < dirty_.size(); ++n) {
        sqlite3_stmt* s = d.upsert.get();
        const std::string& key = entries_.keyAt(dirty_[n]);
        StoredValue value = entries_.valueAt(dirty_[n]).value;
        // SQLITE_STATIC lets SQLite read the key in place, so no entry may be inserted until the
        // bindings are cleared.
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(s, 2, static_cast<int>(value.kind));
        if (value.kind == ValueKind::integer) sqlite3_bind_int(s, 3, value.asInt());
        else if (std::isnan(value.asFloat())) sqlite3_bind_null(s, 3);  // SQLite keeps NaN as NULL anyway
        else sqlite3_bind_double(s, 3, value.asFloat());
        ok = d.upsert.run() == SQLITE_DONE;
        sqlite3_clear_bindings(s);  // the key's text may move before the next save
    }
    // The new number stays local until the commit succeeds. From generation 4 a save writes 5; if
    // it fails, d.generation is still 4 and the next try writes 5 again.
    const std::uint64_t generation = d.generation + 1;
    if (ok) {
        sqlite3_bind_int64(d.putChecksum.get(), 1, static_cast<std::int64_t>(checksum(generation)));
        sqlite3_bind_int64(d.putChecksum.get(), 2, static_cast<std::int64_t>(generation));
        ok = d.putChecksum.run() == SQLITE_DONE && d.commit.run() == SQLITE_DONE;
    }
    if (!ok) {
        // The message is copied first, since a ROLLBACK would replace the connection's last error.
        lastError_ = d.connection->error();
        // No transaction is open if BEGIN failed, or if SQLite already rolled back by itself, as
        // it may on a full disk or an I/O error.
        if (d.connection->inTransaction()) d.rollback.run();
        return false;
    }
    d.generation = generation;
    // The mark follows the commit: written first, it could name a save that the file never got if
    // the game stopped in between.
    d.mark.write({d.storeId, generation});
    return true;
}

void Store::noteSaveResult(bool ok) {
    // Only a change of state is logged: three failed saves and then a good one give one warning
    // and one info line.
    if (!ok && !saveFailing_)
        log().warning(fmt::format("Saving progress failed ({}); the changes are kept and saving is tried again", lastError_));
    else if (ok && saveFailing_)
        log().info("Saving progress works again");
    saveFailing_ = !ok;
}

// Covers every entry, not just the changed ones. Called after all pending upserts, it describes
// what the transaction leaves in the file. Order and inputs must match checksumOf in
// store_file.cpp, or the next open would call the file damaged.
std::uint64_t Store::checksum(std::uint64_t generation) const {
    Checksum sum(db_->storeId);
    for (auto i : sorted_) sum.add(entries_.keyAt(i), entries_.valueAt(i).value);
    return sum.valueWithGeneration(generation);
}

std::uint64_t Store::statementsRun() const { return db_->connection->statementsRun(); }

void Store::refuseWrites() { db_->connection->exec("PRAGMA query_only = 1"); }

void Store::setMaxPageCount(int pages) {
    db_->connection->exec(fmt::format("PRAGMA max_page_count = {}", pages).c_str());
}

}  // namespace zh
