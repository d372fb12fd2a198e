/*
 * Makes the game's shared state readable by text name. One table of names and typed pointers is
 * filled first from a fixed list, then from names put together out of the shop, level and finish
 * class rows. Because entries hold addresses and not copies, a lookup shows the present value
 * without any refresh. A caller finds an entry by name and passes it to sharedValueText or
 * sharedValueMatches, where std::visit picks the overload for the pointer's type.
 */
#include "game/automation/shared_value_table.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/shop/look_shop.h"
#include "game/state/shared_values.h"

namespace zh::game {

namespace {
using Entries = std::vector<SharedValueEntry>;

// The names are written by hand, so a value added to the shared state stays unknown to
// findSharedValue until it gets a line here. The pointer's type selects the variant alternative,
// and a value of a type the variant lacks does not compile.
void addOwners(Entries& e) {
    SharedValues& s = shared;
    e.push_back({"LevelLoadManager.WhatLevelIsPlaying", &s.LevelLoadManager.WhatLevelIsPlaying});
    e.push_back({"LevelLoadManager.Level1GetsLoad", &s.LevelLoadManager.Level1GetsLoad});
    e.push_back({"LevelLoadManager.ShowToutorial", &s.LevelLoadManager.ShowToutorial});
    e.push_back({"LapTimeManager.MinuteCount", &s.LapTimeManager.MinuteCount});
    e.push_back({"LapTimeManager.SecondCount", &s.LapTimeManager.SecondCount});
    e.push_back({"LapTimeManager.MilliCount", &s.LapTimeManager.MilliCount});
    e.push_back({"LapTimeManager.MilliDisplay", &s.LapTimeManager.MilliDisplay});
    e.push_back({"CoinCollecter.CoinScore", &s.CoinCollecter.CoinScore});
    e.push_back({"CoinCollecter.Coin", &s.CoinCollecter.Coin});
    e.push_back({"PlayerController.Death", &s.PlayerController.Death});
    e.push_back({"PauseMenu.GameIsPaused", &s.PauseMenu.GameIsPaused});
    e.push_back({"Tutorial.TutorialFinished", &s.Tutorial.TutorialFinished});
    e.push_back({"RewardedAddManager1.WatchedViedeo", &s.RewardedAddManager1.WatchedViedeo});
    e.push_back({"RewardedAddManager1.Button2", &s.RewardedAddManager1.Button2});
    e.push_back({"AddManager.HowManyGamesArePlayed", &s.AddManager.HowManyGamesArePlayed});
    e.push_back({"Shop.FlagNumberBevor", &s.Shop.FlagNumberBevor});
    e.push_back({"Shop.FlagisSelectedUnterschied", &s.Shop.FlagisSelectedUnterschied});
    e.push_back({"ShopFlagAfter.CoinsTotal3", &s.ShopFlagAfter.CoinsTotal3});
    e.push_back({"ShopFlagAfter.FlagNumberAfter", &s.ShopFlagAfter.FlagNumberAfter});
    e.push_back({"ShopFlagAfter.FlagisSelectedUnterschied2", &s.ShopFlagAfter.FlagisSelectedUnterschied2});
    e.push_back({"ShopFlagAfter.FlagNumberBevor", &s.ShopFlagAfter.FlagNumberBevor});
    e.push_back({"ShopFlagAfter.CoinStringTotal", &s.ShopFlagAfter.CoinStringTotal});
    e.push_back({"ShopCharakter.CharakterNumber", &s.ShopCharakter.CharakterNumber});
    e.push_back({"FrankensteinUnlock.instance", &s.FrankensteinUnlock.instance});
    e.push_back({"FrankensteinUnlocker.FrankensteinUnlocker2", &s.FrankensteinUnlocker.FrankensteinUnlocker2});
    e.push_back({"FrankensteinUnlocker.FrankensteinUnlocker3", &s.FrankensteinUnlocker.FrankensteinUnlocker3});
    e.push_back({"freefrankensteinscript.FirstTimePlayAfterUpdate",
                 &s.freefrankensteinscript.FirstTimePlayAfterUpdate});
    e.push_back({"StatsController.CoinsCollectedTotalfloat", &s.StatsController.CoinsCollectedTotalfloat});
    e.push_back({"Leaderboard.instance", &s.Leaderboard.instance});
    e.push_back({"AudioManager.instance", &s.AudioManager.instance});
}

// Levels count from 1 up to and including levelCount. The finish class rows supply whole value
// names, so RewardedAddManager1.Level3CoinsForTime2Mal5 is the owner plus a name from a row, while
// classNumber picks the storage it points to.
void addLevelFamilies(Entries& e) {
    for (int n = 1; n <= levelCount; ++n)
        e.push_back({fmt::format("StatsMenuDeath.Level{}", n), &shared.StatsMenuDeath.Level(n)});
    for (const FinishClassRow& row : finishClassRows) {
        Mal5Values& x5 = shared.RewardedAddManager1.x5(row.classNumber);
        auto owner = [](std::string_view value) { return fmt::format("RewardedAddManager1.{}", value); };
        e.push_back({owner(row.coinsForTime2Mal5), &x5.CoinsForTime2Mal5});
        e.push_back({owner(row.coinsForComplete2Mal5), &x5.CoinsForComplete2Mal5});
        e.push_back({owner(row.coinScoreFinished2Mal5), &x5.CoinScoreFinished2Mal5});
    }
}

// Adds one finish class under its own class name. All classes share the same value names except
// for the unlock marker.
void addFinishClass(Entries& e, const FinishClassRow& row) {
    FinishClassValues& v = shared.FinishControllerLevel(row.classNumber);
    // Taking the variant as parameter lets one lambda accept float, text, flag and whole number
    // pointers alike.
    auto add = [&](std::string_view value, SharedValueTarget target) {
        e.push_back({fmt::format("{}.{}", row.className, value), target});
    };
    add("CoinScoreFinished", &v.CoinScoreFinished);
    add("CoinsForTime2", &v.CoinsForTime2);
    add("CoinsForComplete2", &v.CoinsForComplete2);
    add("CoinScoreFinished2", &v.CoinScoreFinished2);
    add("CoinsForTime3", &v.CoinsForTime3);
    add("CoinsForComplete3", &v.CoinsForComplete3);
    add("TotalCoins", &v.TotalCoins);
    add("CoinStringScore", &v.CoinStringScore);
    add("CoinsScoreTime", &v.CoinsScoreTime);
    add("CoinsScoreComplete", &v.CoinsScoreComplete);
    add("TotalString", &v.TotalString);
    add("MinuteCount2", &v.MinuteCount2);
    add("SecondCount2", &v.SecondCount2);
    add("MilliCount2", &v.MilliCount2);
    add("MilliDisplay2", &v.MilliDisplay2);
    add("Stats", &v.Stats);
    // This name differs between classes, so the row provides it:
    // FinishControllerLevel5.Level4Unlock is a class name joined to its marker.
    add(row.unlockMarker, &v.unlockMarker);
    add("MilliCountfloat", &v.MilliCountfloat);
    add("MilliCountInt", &v.MilliCountInt);
    add("Frankenstein3Unlock", &v.Frankenstein3Unlock);
}

// The class-wide prices and price texts of the three shops: "Shop.Price2", "ShopCharakter.WerwolfCharakterString".
void addShopPrices(Entries& e) {
    for (const ShopRow& row : shopRows) {
        ShopPrices& prices = LookShop::prices(row.side);
        // The item's position in the row is also its slot in the price and text arrays. An item
        // not for sale is skipped but still uses up its number: if item 0 is skipped, item 1 still
        // points at slot 1.
        for (std::size_t n = 0; n < row.items.size(); ++n) {
            const ShopItem& item = row.items[n];
            if (!item.forSale()) continue;
            e.push_back({fmt::format("{}.{}", row.className, item.priceValue), &prices.price[n]});
            e.push_back({fmt::format("{}.{}", row.className, item.priceString), &prices.text[n]});
        }
    }
}

// The order matters only if a name came up twice, since the lookup returns the first match.
Entries buildTable() {
    Entries e;
    addOwners(e);
    addShopPrices(e);
    addLevelFamilies(e);
    for (const FinishClassRow& row : finishClassRows) addFinishClass(e, row);
    return e;
}

// Accepts the text only if all of it is a number. For 12abc the parse stops after 12, so the end
// test fails; an empty text or a leading plus sign gives an error code. The form 1e3 is read as
// 1000.
bool parseNumber(std::string_view text, double& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Holds only a view of the expected text, so it must not outlive the call it was made for.
struct Matcher {
    std::string_view expected;
    bool operator()(const float* v) const { return number(*v); }
    bool operator()(const std::int32_t* v) const { return number(static_cast<double>(*v)); }
    // Only the exact words true and false can match, so 1 matches neither state.
    bool operator()(const bool* v) const { return expected == (*v ? "true" : "false"); }
    bool operator()(const std::string* v) const { return *v == expected; }
    // Tests whether the reference points at something, not which object it is.
    bool operator()(const Ref<Behaviour>* v) const { return expected == (*v ? "set" : "none"); }
    // An expected text that is no number is a plain mismatch, not an error. The tolerance absorbs
    // float rounding: 0.1 stored as a float differs from the double 0.1 by about 1.5e-9 and still
    // matches. A stored NaN matches nothing, because comparing it gives false.
    bool number(double found) const {
        double value = 0;
        return parseNumber(expected, value) && std::fabs(found - value) <= 1e-4;
    }
};

// Produces the found value for failure messages. Texts get quotes so that an empty one or spaces
// at its ends can be seen; the quotes are not part of what Matcher compares.
struct Printer {
    std::string operator()(const float* v) const { return fmt::format("{}", *v); }
    std::string operator()(const std::int32_t* v) const { return fmt::format("{}", *v); }
    std::string operator()(const bool* v) const { return *v ? "true" : "false"; }
    std::string operator()(const std::string* v) const { return "\"" + *v + "\""; }
    std::string operator()(const Ref<Behaviour>* v) const { return *v ? "set" : "none"; }
};
}  // namespace

// Built on the first call, not at program start, so it does not depend on the order in which
// globals are set up. The vector never changes afterwards, which keeps spans and entry pointers
// good.
std::span<const SharedValueEntry> sharedValueTable() {
    static const Entries table = buildTable();
    return table;
}

// Names must match exactly, including upper and lower case. The pointer leads into the static
// table, so callers may keep it but do not own it.
const SharedValueEntry* findSharedValue(std::string_view name) {
    for (const SharedValueEntry& entry : sharedValueTable())
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string sharedValueText(const SharedValueEntry& entry) { return std::visit(Printer{}, entry.target); }

bool sharedValueMatches(const SharedValueEntry& entry, std::string_view expected) {
    return std::visit(Matcher{expected}, entry.target);
}

}  // namespace zh::game
