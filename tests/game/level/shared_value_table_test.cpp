/*
 * Holds the table that maps script names to shared values against the shared values themselves.
 * One test compares the set of addresses in the table with a set collected by hand from the
 * global, one looks up sample names, and one checks how a value is matched with the text a script
 * writes. Addresses stand for identity throughout, so the tests must work on the global itself and
 * never on a copy of it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/automation/shared_value_table.h"
#include "game/shop/shop_rows.h"
#include "game/state/shared_values.h"

namespace zh::game {
namespace {

// The address of every member of every owner, taken by structured bindings: a member added to the
// shared values without a row in the table stops this from compiling or from passing. The keepers'
// records are left out on purpose (scripts read them through their keys), and so are the two
// loaded-once marks of the saved sums, which are bookkeeping rather than values.
std::set<const void*> everySharedMember() {
    std::set<const void*> m;
    // Names bind by position, so they must follow the declaration order of the members. The
    // reference matters too: plain auto would copy the structure, and the addresses collected
    // would belong to the copy.
    auto& [levelLoad, lapTime, coins, player, pause, tutorial, statsMenuDeath, rewarded, addManager, shop,
           shopAfter, shopCharakter, frankensteinUnlock, frankenstein, free, stats, triesKeeper, leaderboard,
           audioManager, finishClasses] = shared;
    auto& [whatLevel, level1GetsLoad, showToutorial] = levelLoad;
    auto& [minutes, seconds, milli, milliDisplay] = lapTime;
    auto& [coinScore, coin] = coins;
    auto& [death] = player;
    auto& [gameIsPaused] = pause;
    auto& [tutorialFinished] = tutorial;
    auto& [statsLevels] = statsMenuDeath;
    auto& [watched, button2, mal5] = rewarded;
    auto& [flagBevor, unterschied, shopPrices] = shop;
    // The binding has to name each member, even balanceLoaded, which is not collected; the
    // attribute keeps the compiler from warning about it.
    [[maybe_unused]] auto& [coinsTotal3, flagAfter, unterschied2, afterFlagBevor, coinString, afterPrices,
                            balanceLoaded] = shopAfter;
    auto& [charakter, charakterPrices] = shopCharakter;
    auto& [unlockInstance] = frankensteinUnlock;
    auto& [unlocker2, unlocker3] = frankenstein;
    auto& [firstTime] = free;
    [[maybe_unused]] auto& [collected, rewardSumLoaded, statsRecords] = stats;
    [[maybe_unused]] auto& [triesRecords] = triesKeeper;
    auto& [instance] = leaderboard;
    auto& [howManyGames] = addManager;
    auto& [audioInstance] = audioManager;
    // The members have different types, so each address is cast to const void* to fit one list.
    for (const void* p : {(const void*)&whatLevel, (const void*)&level1GetsLoad, (const void*)&showToutorial,
                          (const void*)&gameIsPaused, (const void*)&minutes,
                          (const void*)&seconds, (const void*)&milli, (const void*)&milliDisplay,
                          (const void*)&coinScore, (const void*)&coin, (const void*)&death,
                          (const void*)&tutorialFinished, (const void*)&watched, (const void*)&button2,
                          (const void*)&flagBevor, (const void*)&unterschied, (const void*)&coinsTotal3,
                          (const void*)&flagAfter, (const void*)&unterschied2, (const void*)&charakter,
                          (const void*)&unlocker2, (const void*)&unlocker3, (const void*)&firstTime,
                          (const void*)&collected, (const void*)&instance, (const void*)&afterFlagBevor,
                          (const void*)&coinString, (const void*)&unlockInstance, (const void*)&howManyGames,
                          (const void*)&audioInstance})
        m.insert(p);
    // The order must match shopRows, since row r of the shop is paired with prices[r] below. Only
    // items for sale count, so the price and text slots of the others must not appear in the
    // table.
    const ShopPrices* prices[] = {&shopPrices, &afterPrices, &charakterPrices};
    for (std::size_t r = 0; r < shopRows.size(); ++r)
        for (std::size_t n = 0; n < shopRows[r].items.size(); ++n)
            if (shopRows[r].items[n].forSale()) m.insert({(const void*)&prices[r]->price[n], (const void*)&prices[r]->text[n]});
    // Taken by reference, so that the address is that of the array element and not of a loop
    // variable.
    for (float& v : statsLevels) m.insert(&v);
    for (Mal5Values& x5 : mal5) {
        auto& [time, complete, score] = x5;
        m.insert({&time, &complete, &score});
    }
    for (FinishClassValues& f : finishClasses) {
        // The letters f and m are left out because the loop variable and the result set already
        // use them.
        auto& [a, b, c, d, e, g, h, i, j, k, l, n, o, p, q, r, s, t, u, v] = f;
        for (const void* member : {(const void*)&a, (const void*)&b, (const void*)&c, (const void*)&d,
                                   (const void*)&e, (const void*)&g, (const void*)&h, (const void*)&i,
                                   (const void*)&j, (const void*)&k, (const void*)&l, (const void*)&n,
                                   (const void*)&o, (const void*)&p, (const void*)&q, (const void*)&r,
                                   (const void*)&s, (const void*)&t, (const void*)&u, (const void*)&v})
            m.insert(member);
    }
    return m;
}

// The target is a variant of typed pointers; each alternative converts to const void*, which makes
// it comparable with the collected set.
const void* address(const SharedValueTarget& target) {
    return std::visit([](auto* p) -> const void* { return p; }, target);
}

TEST(SharedValueTable, NamesEveryMemberOfTheSharedValuesOnce) {
    std::set<const void*> inTable;
    std::set<std::string> names;
    for (const SharedValueEntry& entry : sharedValueTable()) {
        // insert reports false in second when the address is already there, so two rows that share
        // a member are caught at the later one, with its name in the message.
        EXPECT_TRUE(inTable.insert(address(entry.target)).second) << entry.name << " points where another does";
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is named twice";
    }
    // Equality works both ways: it fails for a member without a row and also for a row that points
    // at something not collected above.
    EXPECT_EQ(inTable, everySharedMember());
}

struct NameCase {
    const char* name;
    const void* member;
};

// Several names differ from the path of their member, and these pairs pin the mapping down.
// FinishControllerLevel5.Level4Unlock, for one, is the unlockMarker of level 5, and a digit inside
// a RewardedAddManager1 name picks the entry of x5. The price and text indices are fixed numbers,
// so reordering the shop's items means updating them.
TEST(SharedValueTable, FindsValuesByTheNamesTheRulesUse) {
    const NameCase cases[] = {
        {"PlayerController.Death", &shared.PlayerController.Death},
        {"LapTimeManager.MinuteCount", &shared.LapTimeManager.MinuteCount},
        {"StatsMenuDeath.Level7", &shared.StatsMenuDeath.Level(7)},
        {"RewardedAddManager1.CoinsForTime2Mal5", &shared.RewardedAddManager1.x5(1).CoinsForTime2Mal5},
        {"RewardedAddManager1.Level3CoinScoreFinished2Mal5", &shared.RewardedAddManager1.x5(3).CoinScoreFinished2Mal5},
        {"FinishControllerLevel5.Level4Unlock", &shared.FinishControllerLevel(5).unlockMarker},
        {"FinishControllerLevel10.Level10Unlock", &shared.FinishControllerLevel(10).unlockMarker},
        {"Leaderboard.instance", &shared.Leaderboard.instance},
        {"PauseMenu.GameIsPaused", &shared.PauseMenu.GameIsPaused},
        {"ShopFlagAfter.CoinStringTotal", &shared.ShopFlagAfter.CoinStringTotal},
        {"ShopCharakter.WerwolfCharakterPrice2", &shared.ShopCharakter.prices.price[10]},
        {"ShopFlagAfter.PumpkinFlagString", &shared.ShopFlagAfter.prices.text[9]},
    };
    for (const NameCase& c : cases) {
        const SharedValueEntry* entry = findSharedValue(c.name);
        // Stops the test here, because the next line dereferences the entry.
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(address(entry->target), c.member) << c.name;
    }
    // A lookup needs the exact full name: one letter too many, or a missing owner, gives null.
    EXPECT_EQ(findSharedValue("PlayerController.Deaths"), nullptr);
    EXPECT_EQ(findSharedValue("Death"), nullptr);
}

// Shows one rule per kind of value. Numbers are compared with a tolerance, so 2 matches "2.00001",
// and text that is no number does not match. Strings must be identical, so "12" does not match
// "12.0". A reference is written as none or set, and a flag as a word, so true does not match "1".
TEST(SharedValueTable, MatchesValuesAsAScriptWritesThem) {
    // Besides removing leftovers, this empties Leaderboard.instance, which the "none" case relies
    // on.
    shared = {};
    shared.PlayerController.Death = 2;
    shared.LapTimeManager.SecondCount = 7;
    shared.CoinCollecter.Coin = "12";
    shared.PauseMenu.GameIsPaused = true;
    struct Case {
        const char* name;
        const char* expected;
        bool matches;
    } cases[] = {
        {"PlayerController.Death", "2", true},     {"PlayerController.Death", "2.00001", true},
        {"PlayerController.Death", "3", false},    {"PlayerController.Death", "two", false},
        {"LapTimeManager.SecondCount", "7", true}, {"CoinCollecter.Coin", "12", true},
        {"CoinCollecter.Coin", "12.0", false},     {"Leaderboard.instance", "none", true},
        {"Leaderboard.instance", "set", false},     {"PauseMenu.GameIsPaused", "true", true},
        {"PauseMenu.GameIsPaused", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sharedValueMatches(*findSharedValue(c.name), c.expected), c.matches) << c.name << " " << c.expected;
    // The values set above would otherwise reach later tests in the same process.
    shared = {};
}

}  // namespace
}  // namespace zh::game
