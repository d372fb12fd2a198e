#pragma once
// Every key the game saves, with its kind: 149 keys, 23 of them integers. The list is built from
// a few row tables (one row per key family, "{}" standing for the level or item number), so a key
// can be checked for its kind before it reaches the store.
#include <array>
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

// One key family of the level records: "{}" stands for the level number 1 to 10; `total` is the
// key of the totals.
struct RecordKeyFamily {
    std::string_view level;
    std::string_view total;
    ValueKind kind;
};

// The record families in the order of a record: best minutes, seconds, sub-seconds and isSet,
// most coins, deaths, tries, finishes.
inline constexpr std::array<RecordKeyFamily, 8> recordKeyFamilies = {{
    {"Level{}BestTimeMinuteDisplayint", "TotalBestTimeMinuteDisplayint", ValueKind::integer},
    {"Level{}BestTimeSecondDisplayint", "TotalBestTimeSecondDisplayint", ValueKind::integer},
    {"Level{}BestTimeMilliDisplayfloat", "TotalBestTimeMilliDisplayfloat", ValueKind::floating},
    {"Level{}BestTimeMilliDisplayisSet", "TotalBestTimeMilliDisplayisSet", ValueKind::floating},
    {"Level{}MostCoinsfloat", "TotalMostCoinsfloat", ValueKind::floating},
    {"Level{}deathsfloat", "Totaldeathsfloat", ValueKind::floating},
    {"Level{}Triesfloat", "TotalTriesfloat", ValueKind::floating},
    {"Level{}Finishesfloat", "TotalFinishesfloat", ValueKind::floating},
}};

// All keys, grouped as coins, level access, records, looks, special characters, unused.
const std::vector<CatalogueKey>& keyCatalogue();
// The kind of a saved key; nothing for a key the game does not save. Allocates nothing.
std::optional<ValueKind> catalogueKind(std::string_view key);
// A family's key for one number: expandKey("Level{}deathsfloat", 3) is "Level3deathsfloat".
std::string expandKey(std::string_view pattern, int number);

}  // namespace zh::game
