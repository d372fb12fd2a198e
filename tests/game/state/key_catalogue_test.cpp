/*
 * Compares the list of saved keys with its lookup function, catalogueKind, from three sides. One
 * test walks the list and looks up each name in it, one holds the list against a hand-written set
 * of integer keys, and one asks the lookup about names at and just past the ends of the numbered
 * families. The tests share only the catalogue, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/state/key_catalogue.h"

namespace zh::game {
namespace {

TEST(KeyCatalogue, HoldsEachOfThe149KeysOnceWithTheKindItIsLookedUpAs) {
    const auto& keys = keyCatalogue();
    EXPECT_EQ(keys.size(), 149u);
    std::set<std::string> names;
    for (const auto& key : keys) {
        // insert reports false for a name already in the set, so a key listed twice fails by name.
        // The size check alone would let a repeated key hide one that was left out.
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " twice";
        EXPECT_EQ(catalogueKind(key.name), key.kind) << key.name;
    }
}

TEST(KeyCatalogue, ExactlyTheTwentyThreeIntegerKeysHoldIntegers) {
    const std::set<std::string> integers = {
        "CharakterisSelected",
        "Level1BestTimeSecondDisplayint", "Level2BestTimeSecondDisplayint", "Level3BestTimeSecondDisplayint",
        "Level4BestTimeSecondDisplayint", "Level5BestTimeSecondDisplayint", "Level6BestTimeSecondDisplayint",
        "Level7BestTimeSecondDisplayint", "Level8BestTimeSecondDisplayint", "Level9BestTimeSecondDisplayint",
        "Level10BestTimeSecondDisplayint",
        "Level1BestTimeMinuteDisplayint", "Level2BestTimeMinuteDisplayint", "Level3BestTimeMinuteDisplayint",
        "Level4BestTimeMinuteDisplayint", "Level5BestTimeMinuteDisplayint", "Level6BestTimeMinuteDisplayint",
        "Level7BestTimeMinuteDisplayint", "Level8BestTimeMinuteDisplayint", "Level9BestTimeMinuteDisplayint",
        "Level10BestTimeMinuteDisplayint",
        "TotalBestTimeSecondDisplayint", "TotalBestTimeMinuteDisplayint",
    };
    // A set drops repeats silently, so a name typed twice above would show up here as 22.
    ASSERT_EQ(integers.size(), 23u);
    int floats = 0;
    for (const auto& key : keyCatalogue()) {
        bool integer = key.kind == ValueKind::integer;
        // Fails both ways: for a listed name of another kind and for an integer key that is not
        // listed.
        EXPECT_EQ(integer, integers.count(key.name) == 1) << key.name;
        floats += integer ? 0 : 1;
    }
    // With 149 keys, 126 floats leave exactly 23 integers, so a name in the set that the catalogue
    // lacks is noticed too, though the loop never meets it.
    EXPECT_EQ(floats, 126);
}

// The edges of each numbered family, and near misses that must not be keys.
TEST(KeyCatalogue, EachFamilyStartsAndEndsAtItsNumbers) {
    const struct {
        const char* key;
        // Empty means the name is no key at all.
        std::optional<ValueKind> kind;
    } cases[] = {
        {"Coins", ValueKind::floating},
        {"coins", std::nullopt},  // compared letter for letter
        {"Level2Lockedfloat", ValueKind::floating},
        {"Level10Lockedfloat", ValueKind::floating},
        {"Level1Lockedfloat", std::nullopt},  // level 1 is always open
        {"Level1Unlock", std::nullopt},
        {"Level10Unlock", ValueKind::floating},
        {"Level1Triesfloat", ValueKind::floating},
        {"Level10Finishesfloat", ValueKind::floating},
        {"Level11deathsfloat", std::nullopt},
        {"Totaldeathsfloat", ValueKind::floating},
        {"TotalTriesfloat", ValueKind::floating},
        {"HasNotBuyedYet2", ValueKind::floating},
        {"HasNotBuyedYet4", std::nullopt},
        {"HasNotBuyedYet17After", ValueKind::floating},
        {"HasNotBuyedYet19", std::nullopt},  // flags stop at 17, characters at 19
        {"HasNotBuyedYet19Charakter", ValueKind::floating},
        {"FrankensteinUnlocker2.2", ValueKind::floating},
        {"FrankensteinUnlocker3", ValueKind::floating},
        {"FirstTimePlayAfterUpdate", ValueKind::floating},
        {"ShowToutorial", ValueKind::floating},
        {"Frankenstein3Unlock", ValueKind::floating},
        {"CharakterisSelected", ValueKind::integer},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(catalogueKind(c.key), c.kind) << '"' << c.key << '"';
}

}  // namespace
}  // namespace zh::game
