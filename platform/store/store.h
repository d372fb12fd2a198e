#pragma once
// The durable key-value store behind the game's saved keys: floats and 32-bit integers under text
// keys, read and written in memory and made durable by save(), which writes only what changed.
// The file is SQLite (save.db in the data folder) and is checked when it opens; a damaged file is
// kept aside and the newest good backup comes back (see StoreReport).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/flat_string_map.h"
#include "platform/store/stored_value.h"

namespace zh {

// What opening the store found and did, for the log and for the player.
struct StoreReport {
    enum class Outcome {
        fresh,                    // first run: no save file and no backup, a new empty store
        opened,                   // the save file passed its checks
        restored,                 // the save file was damaged or missing; the backup came back
        startedFreshAfterDamage,  // the save file was damaged and no good backup exists
        rolledBack,               // the save file is whole but older than the last save that returned
        unavailable,              // the folder or file cannot be used at all (open returns nullptr)
    };
    Outcome outcome = Outcome::fresh;
    std::filesystem::path storeFile;    // the save file, <data folder>/save.db
    std::filesystem::path damagedFile;  // where the damaged save file (or -wal that lost saves) was kept
    std::filesystem::path backupFile;   // the backup that was restored; empty when none
    std::string problem;                // what the checks found, in plain words; empty when none
    std::string playerMessage;          // one sentence for the start screen; empty when all is well
};

class Store {
public:
    // Opens (or on a first run creates) save.db in `dataDir`; nullptr only when outcome is unavailable.
    static std::unique_ptr<Store> open(const std::filesystem::path& dataDir, StoreReport& report);
    // A store with no file, for tests: save() runs the same SQL against an in-memory database.
    static std::unique_ptr<Store> inMemory();
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    float getFloat(std::string_view key) const;         // 0 when missing or held as an integer
    std::int32_t getInt(std::string_view key) const;    // 0 when missing or held as a float
    void setFloat(std::string_view key, float value);   // the key holds a float from now on
    void setInt(std::string_view key, std::int32_t value);  // the key holds an integer from now on
    std::optional<StoredValue> find(std::string_view key) const;  // kind and value, if present
    // All keys in key order; the views last until a new key is written.
    std::vector<std::pair<std::string_view, StoredValue>> entries() const;

    // Writes the keys changed since the last successful save in one transaction; runs no SQL when
    // nothing changed. On failure (disk full, I/O error) the changes stay pending and it returns false.
    bool save();
    bool dirty() const { return !dirty_.empty(); }      // some change is not yet durable
    const std::string& lastError() const { return lastError_; }  // why the last failed save failed
    std::uint64_t statementsRun() const;                // SQL statements run so far on the file
    // Caps the file at `pages` database pages (at least its current size), to make a write fail
    // the way a full disk does.
    void setMaxPageCount(int pages);
    // Makes the file refuse every later write (SQLite's query_only), as a file the game may no
    // longer write does; for tests of what the game does when saving fails.
    void refuseWrites();

    struct Database;  // the open SQLite connection and its prepared statements

private:
    struct Entry {
        StoredValue value;
        bool dirty = false;
    };
    explicit Store(std::unique_ptr<Database> db);
    void addLoaded(std::string_view key, StoredValue value);  // rows arrive in key order
    void set(std::string_view key, StoredValue value);
    bool writeChanges();
    void noteSaveResult(bool ok);
    std::uint64_t checksum(std::uint64_t generation) const;

    std::unique_ptr<Database> db_;
    FlatStringMap<Entry> entries_;
    std::vector<std::uint32_t> sorted_;  // entry indexes in key order, for the checksum
    std::vector<std::uint32_t> dirty_;   // entry indexes changed since the last save
    bool saveFailing_ = false;           // the last save failed (logged once until one succeeds)
    std::string lastError_;              // why the last failed save failed, in SQLite's words
};

}  // namespace zh
