/*
 * Expands a few row tables into the full list of saved keys and tells which kind a key has. The
 * first call of keyCatalogue builds the list and keeps it; the first call of catalogueKind builds
 * a map from that same list, so the two cannot disagree. SaveStore asks catalogueKind before its
 * typed reads and writes, so a new key must enter these tables first.
 */
#include "game/state/key_catalogue.h"

#include <array>
#include <span>

#include "game/state/level_table.h"
#include "platform/store/flat_string_map.h"

namespace zh::game {

namespace {

constexpr ValueKind F = ValueKind::floating;
constexpr ValueKind I = ValueKind::integer;

constexpr int levels1to10[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr int levels2to10[] = {2, 3, 4, 5, 6, 7, 8, 9, 10};
// The ownership keys skip numbers: flags 1 to 9 are "HasNotBuyedYet" 2, 3, 5, 7 ... 17.
constexpr int flagOwnership[] = {2, 3, 5, 7, 9, 11, 13, 15, 17};
// One number more than the flags, because ten characters are for sale and nine flags.
constexpr int charakterOwnership[] = {2, 3, 5, 7, 9, 11, 13, 15, 17, 19};

// One key, or one key per number when `numbers` is given.
struct KeyRow {
    std::string_view pattern;
    ValueKind kind;
    std::span<const int> numbers = {};
};

// Before the records (recordKeyFamilies) come the coins and the level access: the open flags
// (levelTable) and the unlock markers.
constexpr KeyRow coinRows[] = {
    {"Coins", F},
    {"CoinsCollectedTotalfloat", F},
};
constexpr KeyRow unlockMarkerRows[] = {
    {"Level{}Unlock", F, levels2to10},
};

constexpr KeyRow rowsAfterRecords[] = {
    // Looks: before-flag shop, after-flag shop, character shop
    {"WhatFlagIsSelected", F},
    {"FlagisSelected", F},
    {"HasNotBuyedYet{}", F, flagOwnership},
    {"WhatFlagIsSelectedAfter", F},
    {"FlagisSelectedAfter", F},
    {"HasNotBuyedYet{}After", F, flagOwnership},
    {"WhatCharakterIsSelected", F},
    {"CharakterisSelected", I},
    {"HasNotBuyedYet{}Charakter", F, charakterOwnership},
    // Special characters
    {"FrankensteinUnlocker2.2", F},
    {"FrankensteinUnlocker3.2", F},
    {"FrankensteinUnlocker2", F},
    {"FrankensteinUnlocker3", F},
    {"FirstTimePlayAfterUpdate", F},
    // Written, but nothing acts on them
    {"ShowToutorial", F},
    {"Frankenstein3Unlock", F},
};

void addRows(std::vector<CatalogueKey>& keys, std::span<const KeyRow> rows) {
    for (const KeyRow& row : rows) {
        // Without numbers the pattern is itself the key, and the loop below then runs zero times.
        if (row.numbers.empty()) keys.push_back({std::string(row.pattern), row.kind});
        for (int n : row.numbers) keys.push_back({expandKey(row.pattern, n), row.kind});
    }
}

// The groups add up to 2 coins, 9 open flags, 9 markers, 80 level records, 8 totals and 41 others,
// 149 keys.
std::vector<CatalogueKey> buildCatalogue() {
    std::vector<CatalogueKey> keys;
    addRows(keys, coinRows);
    // Starts at level 2, since level 1 has an empty openFlag that would become an empty key.
    for (std::size_t i = 0; i < lockedLevelCount; ++i) keys.push_back({std::string(lockedLevel(i).openFlag), F});
    addRows(keys, unlockMarkerRows);
    for (const RecordKeyFamily& family : recordKeyFamilies)
        for (int n : levels1to10) keys.push_back({expandKey(family.level, n), family.kind});
    // A second pass, so the totals follow all the level keys instead of mixing with them.
    for (const RecordKeyFamily& family : recordKeyFamilies) keys.push_back({std::string(family.total), family.kind});
    addRows(keys, rowsAfterRecords);
    return keys;
}

const FlatStringMap<ValueKind>& kindsByKey() {
    // Built once, on first use, and then shared by later lookups.
    static const FlatStringMap<ValueKind> kinds = [] {
        FlatStringMap<ValueKind> map;
        for (const auto& key : keyCatalogue()) map.insert(key.name, key.kind);
        return map;
    }();
    return kinds;
}

}  // namespace

const std::vector<CatalogueKey>& keyCatalogue() {
    static const std::vector<CatalogueKey> keys = buildCatalogue();
    return keys;
}

std::optional<ValueKind> catalogueKind(std::string_view key) {
    const auto& kinds = kindsByKey();
    std::size_t i = kinds.indexOf(key);
    // An unknown key gives no kind, which makes SaveStore log it and refuse the access.
    if (i == FlatStringMap<ValueKind>::npos) return std::nullopt;
    return kinds.valueAt(i);
}

std::string expandKey(std::string_view pattern, int number) {
    std::string key(pattern);
    // Replaces the first "{}" only; a pattern without one comes back unchanged.
    if (auto at = key.find("{}"); at != std::string::npos) key.replace(at, 2, std::to_string(number));
    return key;
}

}  // namespace zh::game
