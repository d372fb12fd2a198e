#include "game/state/save_store.h"

#include <fmt/format.h>

#include <set>
#include <string>

#include "game/state/key_catalogue.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

namespace zh::game {

namespace {

// Behaviours touch their keys every frame; a mistake is worth one line, not sixty a second.
bool firstReport(std::string_view key) {
    static std::set<std::string, std::less<>> reported;
    if (reported.find(key) != reported.end()) return false;
    reported.emplace(key);
    return true;
}

// Without a store nothing can be kept; say so once per process.
Store* storeOrReport(Engine& engine) {
    static bool reported = false;
    Store* store = engine.store();
    if (!store && !reported) {
        reported = true;
        log().error("SaveStore: no store is attached, so nothing is saved");
    }
    return store;
}

const char* kindName(ValueKind kind) { return kind == ValueKind::integer ? "an integer" : "a float"; }

}  // namespace

Store* SaveStore::storeFor(std::string_view key, ValueKind kind) const {
    auto expected = catalogueKind(key);
    if (!expected) {
        if (firstReport(key)) log().error(fmt::format("SaveStore: \"{}\" is not a saved key of the game", key));
        return nullptr;
    }
    if (*expected != kind) {
        if (firstReport(key))
            log().error(fmt::format("SaveStore: \"{}\" is {} key, used as {}", key, kindName(*expected), kindName(kind)));
        return nullptr;
    }
    return storeOrReport(engine_);
}

float SaveStore::GetFloat(std::string_view key) const {
    Store* store = storeFor(key, ValueKind::floating);
    return store ? store->getFloat(key) : 0.0f;
}

int SaveStore::GetInt(std::string_view key) const {
    Store* store = storeFor(key, ValueKind::integer);
    return store ? store->getInt(key) : 0;
}

void SaveStore::SetFloat(std::string_view key, float value) {
    if (Store* store = storeFor(key, ValueKind::floating)) store->setFloat(key, value);
}

void SaveStore::SetInt(std::string_view key, int value) {
    if (Store* store = storeFor(key, ValueKind::integer)) store->setInt(key, value);
}

bool SaveStore::Has(std::string_view key) const {
    Store* store = storeOrReport(engine_);
    return store && store->find(key).has_value();
}

// A failed save is logged by the store, which keeps the changes for the next one.
void SaveStore::Save() {
    if (Store* store = storeOrReport(engine_)) store->save();
}

}  // namespace zh::game
