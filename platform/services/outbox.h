#pragma once
// What the game handed to the online services and the server has not yet acknowledged: scores and
// events in the order they were made, each with the idempotency key it is delivered under, kept in
// an SQLite file of the data folder so that nothing is lost while offline, in a crash or across a
// restart. Also keeps the player's server account. One thread at a time (the online worker).
// The file is opened as carefully as the save (outbox_file.h): a damaged file is kept aside and
// rebuilt from its backup and the sealed rows still readable in it, and playerMessage() says so.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

struct OutboxEntry {
    enum class Kind { score, event };
    std::int64_t id = 0;        // the order of making; set by add()
    Kind kind = Kind::score;
    std::string board;          // score: the board's name
    std::int64_t score = 0;     // score: as submitted
    std::string name;           // event: its name
    std::string values;         // event: its named values as a JSON object
    std::string key;            // score: its idempotency key; event: the key of the batch it went out in
    std::int64_t madeAt = 0;    // milliseconds since 1970-01-01 UTC
};

class Outbox {
public:
    static constexpr const char* fileName = "outbox.db";  // inside the data folder

    // Opens (or creates) the file, with its backup "<name>.backup.db" and its generation mark
    // "<name>.generation" beside it; nullptr with the reason in `error` when it cannot be used.
    static std::unique_ptr<Outbox> open(const std::filesystem::path& file, std::string& error);
    // An outbox that keeps nothing beyond the process, for when the file cannot be used.
    static std::unique_ptr<Outbox> inMemory(std::string& error);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    bool add(std::vector<OutboxEntry>& entries);  // in one transaction; sets each id
    std::vector<OutboxEntry> oldest(int limit);   // by id
    bool setKey(const std::vector<std::int64_t>& ids, std::string_view key);  // one transaction
    bool remove(const std::vector<std::int64_t>& ids);                        // one transaction
    std::int64_t size();

    std::optional<std::string> setting(std::string_view name);
    bool setSetting(std::string_view name, std::string_view value);
    bool clearSetting(std::string_view name);

    // One sentence for the player about what opening found; empty when all was well.
    const std::string& playerMessage() const { return playerMessage_; }

private:
    struct Database;
    explicit Outbox(std::unique_ptr<Database> db);
    static std::unique_ptr<Outbox> ready(std::unique_ptr<Database> db, std::string& error);
    std::size_t rebuildFrom(const std::filesystem::path& damagedFile);
    template <class F>
    bool inTransaction(F&& work);
    std::unique_ptr<Database> db_;
    std::string playerMessage_;
};

}  // namespace zh
