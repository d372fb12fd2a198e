#pragma once
// The game's access to the durable store: typed reads and writes of the saved keys and Save().
// A key outside the catalogue, or one used with the wrong kind, is a mistake in the code: it is
// logged as an error once per key, reads give 0 and writes are dropped, so the key's stored kind
// never changes under its real owner.
#include <cstdint>
#include <string_view>

#include "platform/store/stored_value.h"

namespace zh {
class Engine;
class Store;
}  // namespace zh

namespace zh::game {

class SaveStore {
public:
    explicit SaveStore(Engine& engine) : engine_(engine) {}  // uses engine.store()

    float GetFloat(std::string_view key) const;         // the stored float, 0 when missing
    int GetInt(std::string_view key) const;             // the stored integer, 0 when missing
    bool Has(std::string_view key) const;               // the store holds the key (of either kind)
    void SetFloat(std::string_view key, float value);   // in the store at once, durable at Save()
    void SetInt(std::string_view key, int value);       // in the store at once, durable at Save()
    void Save();                                        // makes every write so far durable

private:
    // The store when `key` is a catalogue key of `kind`; otherwise nullptr, after logging once.
    Store* storeFor(std::string_view key, ValueKind kind) const;
    Engine& engine_;
};

}  // namespace zh::game
