#include "platform/services/outbox.h"

#include "platform/store/sqlite_handles.h"

namespace zh {

namespace {

constexpr const char* schema =
    "CREATE TABLE IF NOT EXISTS outbox ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " kind INTEGER NOT NULL,"
    " board TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " name TEXT NOT NULL,"
    " value_json TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " made_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);";

void bindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string columnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(s, column)))
                : std::string();
}

}  // namespace

struct Outbox::Database {
    std::unique_ptr<sqlite::Connection> connection;  // first, so it closes after its statements
    sqlite::Statement begin, commit, rollback, insert, oldest, setKey, remove, count, getSetting, putSetting, dropSetting;

    bool prepare() {
        const sqlite::Connection& c = *connection;
        begin = sqlite::Statement(c, "BEGIN IMMEDIATE");
        commit = sqlite::Statement(c, "COMMIT");
        rollback = sqlite::Statement(c, "ROLLBACK");
        insert = sqlite::Statement(c, "INSERT INTO outbox (kind, board, score, name, value_json, key, made_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        oldest = sqlite::Statement(c, "SELECT id, kind, board, score, name, value_json, key, made_at FROM outbox ORDER BY id LIMIT ?1");
        setKey = sqlite::Statement(c, "UPDATE outbox SET key = ?2 WHERE id = ?1");
        remove = sqlite::Statement(c, "DELETE FROM outbox WHERE id = ?1");
        count = sqlite::Statement(c, "SELECT COUNT(*) FROM outbox");
        getSetting = sqlite::Statement(c, "SELECT value FROM settings WHERE name = ?1");
        putSetting = sqlite::Statement(c, "INSERT INTO settings (name, value) VALUES (?1, ?2) ON CONFLICT(name) DO UPDATE SET value = excluded.value");
        dropSetting = sqlite::Statement(c, "DELETE FROM settings WHERE name = ?1");
        return begin.ok() && commit.ok() && rollback.ok() && insert.ok() && oldest.ok() && setKey.ok() && remove.ok() &&
               count.ok() && getSetting.ok() && putSetting.ok() && dropSetting.ok();
    }
};

std::unique_ptr<Outbox> Outbox::open(const std::filesystem::path& file, std::string& error) {
    auto db = std::make_unique<Database>();
    sqlite::Failure failure = sqlite::Failure::none;
    db->connection = sqlite::Connection::open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error, failure);
    if (!db->connection) return nullptr;
    // FULL: an entry that add() returned for survives a power cut, like the save file.
    if (db->connection->exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") != SQLITE_OK ||
        db->connection->exec(schema) != SQLITE_OK || !db->prepare()) {
        error = db->connection->error();
        return nullptr;
    }
    return std::unique_ptr<Outbox>(new Outbox(std::move(db)));
}

Outbox::Outbox(std::unique_ptr<Database> db) : db_(std::move(db)) {}
Outbox::~Outbox() = default;

template <class F>
bool Outbox::inTransaction(F&& work) {
    if (db_->begin.run() != SQLITE_DONE) return false;
    if (work() && db_->commit.run() == SQLITE_DONE) return true;
    db_->rollback.run();
    return false;
}

bool Outbox::add(std::vector<OutboxEntry>& entries) {
    std::vector<std::int64_t> ids;
    bool ok = inTransaction([&] {
        for (const OutboxEntry& e : entries) {
            sqlite3_stmt* s = db_->insert.get();
            sqlite3_bind_int(s, 1, e.kind == OutboxEntry::Kind::score ? 0 : 1);
            bindText(s, 2, e.board);
            sqlite3_bind_int64(s, 3, e.score);
            bindText(s, 4, e.name);
            bindText(s, 5, e.values);
            bindText(s, 6, e.key);
            sqlite3_bind_int64(s, 7, e.madeAt);
            if (db_->insert.run() != SQLITE_DONE) return false;
            ids.push_back(sqlite3_last_insert_rowid(db_->connection->get()));
        }
        return true;
    });
    if (ok)
        for (std::size_t i = 0; i < entries.size(); ++i) entries[i].id = ids[i];
    return ok;
}

std::vector<OutboxEntry> Outbox::oldest(int limit) {
    std::vector<OutboxEntry> result;
    sqlite3_stmt* s = db_->oldest.get();
    sqlite3_reset(s);
    sqlite3_bind_int(s, 1, limit);
    while (sqlite3_step(s) == SQLITE_ROW) {
        OutboxEntry e;
        e.id = sqlite3_column_int64(s, 0);
        e.kind = sqlite3_column_int(s, 1) == 0 ? OutboxEntry::Kind::score : OutboxEntry::Kind::event;
        e.board = columnText(s, 2);
        e.score = sqlite3_column_int64(s, 3);
        e.name = columnText(s, 4);
        e.values = columnText(s, 5);
        e.key = columnText(s, 6);
        e.madeAt = sqlite3_column_int64(s, 7);
        result.push_back(std::move(e));
    }
    sqlite3_reset(s);
    return result;
}

bool Outbox::setKey(const std::vector<std::int64_t>& ids, std::string_view key) {
    return inTransaction([&] {
        for (std::int64_t id : ids) {
            sqlite3_bind_int64(db_->setKey.get(), 1, id);
            bindText(db_->setKey.get(), 2, key);
            if (db_->setKey.run() != SQLITE_DONE) return false;
        }
        return true;
    });
}

bool Outbox::remove(const std::vector<std::int64_t>& ids) {
    return inTransaction([&] {
        for (std::int64_t id : ids) {
            sqlite3_bind_int64(db_->remove.get(), 1, id);
            if (db_->remove.run() != SQLITE_DONE) return false;
        }
        return true;
    });
}

std::int64_t Outbox::size() {
    sqlite3_stmt* s = db_->count.get();
    std::int64_t n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
    sqlite3_reset(s);
    return n;
}

std::optional<std::string> Outbox::setting(std::string_view name) {
    sqlite3_stmt* s = db_->getSetting.get();
    bindText(s, 1, name);
    std::optional<std::string> value;
    if (sqlite3_step(s) == SQLITE_ROW) value = columnText(s, 0);
    sqlite3_reset(s);
    return value;
}

bool Outbox::setSetting(std::string_view name, std::string_view value) {
    bindText(db_->putSetting.get(), 1, name);
    bindText(db_->putSetting.get(), 2, value);
    return db_->putSetting.run() == SQLITE_DONE;
}

bool Outbox::clearSetting(std::string_view name) {
    bindText(db_->dropSetting.get(), 1, name);
    return db_->dropSetting.run() == SQLITE_DONE;
}

}  // namespace zh
