#pragma once
// Every key the game saves, with its kind: 149 keys, 23 of them integers. The list is built from
// a few row tables (one row per key family, "{}" standing for the level or item number), so a key
// can be checked for its kind before it reaches the store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/stored_value.h"

namespace zh::game {

struct CatalogueKey {
    std::string name;  // the key as saved, letter for letter
    ValueKind kind;    // what the game reads and writes it as
};

// All keys, grouped as coins, level access, records, looks, special characters, unused.
const std::vector<CatalogueKey>& keyCatalogue();
// The kind of a saved key; nothing for a key the game does not save. Allocates nothing.
std::optional<ValueKind> catalogueKind(std::string_view key);
// A family's key for one number: expandKey("Level{}deathsfloat", 3) is "Level3deathsfloat".
std::string expandKey(std::string_view pattern, int number);

}  // namespace zh::game
