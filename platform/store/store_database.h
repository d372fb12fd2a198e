#pragma once
// The store's open connection and the statements a save runs, prepared once.
#include <memory>

#include "platform/store/careful_open.h"
#include "platform/store/sqlite_handles.h"
#include "platform/store/store.h"

namespace zh {

struct Store::Database {
    std::unique_ptr<sqlite::Connection> connection;  // first, so it closes after its statements
    std::uint64_t storeId = 0;
    std::uint64_t generation = 0;  // saves in the file; each save adds one in its own transaction
    storefile::GenerationMark mark;  // the last generation that returned, where the -wal cannot reach
    sqlite::Statement begin, commit, rollback, upsert, putChecksum;

    Database(std::unique_ptr<sqlite::Connection> c, std::uint64_t id) : connection(std::move(c)), storeId(id) {}
    // Prepares the statements; false (with the reason in the connection's error) when one fails.
    bool prepare() {
        begin = sqlite::Statement(*connection, "BEGIN IMMEDIATE");
        commit = sqlite::Statement(*connection, "COMMIT");
        rollback = sqlite::Statement(*connection, "ROLLBACK");
        upsert = sqlite::Statement(*connection,
            "INSERT INTO entries(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        // The checksum and the generation it covers, in one statement.
        putChecksum = sqlite::Statement(*connection,
            "INSERT INTO meta(name, value) VALUES('checksum', ?1), ('generation', ?2) "
            "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
        return begin.ok() && commit.ok() && rollback.ok() && upsert.ok() && putChecksum.ok();
    }
};

}  // namespace zh
