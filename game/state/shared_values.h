#pragma once
// The process-wide shared values: class-wide values that one behaviour class owns and others read
// or write, grouped by owner class so that each reads as owner and value
// (shared.PlayerController.Death). The few class-wide values that only their own class touches
// (GameIsPaused of PauseMenu, the record keepers' records) live here too, so that no class keeps
// process state of its own. All start at 0, false or empty with the process and survive scene
// loads (HowManyGamesArePlayed of AddManager starts at 4, as its class sets it); `shared = {};` puts
// every one back to its start, as tests do.
//
// Per-class families are arrays indexed by class number, with their names in
// finishClassRows: shared.FinishControllerLevel(5).Stats, shared.RewardedAddManager1.x5(5).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/state/level_table.h"
#include "game/state/records.h"
#include "platform/core/handle.h"

namespace zh {
class Behaviour;
}

namespace zh::game {

inline constexpr int finishClassCount = 10;  // FinishControllerLevel1 ... FinishControllerLevel10

// One finish class FinishControllerLevelK, by class number K, with the names of its values.
struct FinishClassRow {
    int classNumber;                            // K
    std::string_view className;                 // the registered type name
    std::string_view unlockMarker;              // its unlock marker, also the key it writes
    std::string_view coinsForTime2Mal5;         // its x5 values in RewardedAddManager1
    std::string_view coinsForComplete2Mal5;
    std::string_view coinScoreFinished2Mal5;
};

// By class number; levelTable says which level each serves. Class 10's marker
// shares its name and key with class 9's, but each class keeps its own value.
inline constexpr std::array<FinishClassRow, finishClassCount> finishClassRows = {{
    {1, "FinishControllerLevel1", "Level2Unlock",
     "CoinsForTime2Mal5", "CoinsForComplete2Mal5", "CoinScoreFinished2Mal5"},
    {2, "FinishControllerLevel2", "Level3Unlock",
     "Level2CoinsForTime2Mal5", "Level2CoinsForComplete2Mal5", "Level2CoinScoreFinished2Mal5"},
    {3, "FinishControllerLevel3", "Level5Unlock",
     "Level3CoinsForTime2Mal5", "Level3CoinsForComplete2Mal5", "Level3CoinScoreFinished2Mal5"},
    {4, "FinishControllerLevel4", "Level7Unlock",
     "Level4CoinsForTime2Mal5", "Level4CoinsForComplete2Mal5", "Level4CoinScoreFinished2Mal5"},
    {5, "FinishControllerLevel5", "Level4Unlock",
     "Level5CoinsForTime2Mal5", "Level5CoinsForComplete2Mal5", "Level5CoinScoreFinished2Mal5"},
    {6, "FinishControllerLevel6", "Level6Unlock",
     "Level6CoinsForTime2Mal5", "Level6CoinsForComplete2Mal5", "Level6CoinScoreFinished2Mal5"},
    {7, "FinishControllerLevel7", "Level8Unlock",
     "Level7CoinsForTime2Mal5", "Level7CoinsForComplete2Mal5", "Level7CoinScoreFinished2Mal5"},
    {8, "FinishControllerLevel8", "Level9Unlock",
     "Level8CoinsForTime2Mal5", "Level8CoinsForComplete2Mal5", "Level8CoinScoreFinished2Mal5"},
    {9, "FinishControllerLevel9", "Level10Unlock",
     "Level9CoinsForTime2Mal5", "Level9CoinsForComplete2Mal5", "Level9CoinScoreFinished2Mal5"},
    {10, "FinishControllerLevel10", "Level10Unlock",
     "Level10CoinsForTime2Mal5", "Level10CoinsForComplete2Mal5", "Level10CoinScoreFinished2Mal5"},
}};

// The row of class K; throws std::out_of_range unless K is 1 to 10.
const FinishClassRow& finishClassRow(int classNumber);
// K of the class that serves `level`; 0 unless `level` is exactly a whole number 1 to 10, so a
// stored or shared float can be passed as it is.
int classServingLevel(float level);

// The class-wide values of one finish class.
struct FinishClassValues {
    float CoinScoreFinished = 0;    // base coins part: coins picked up in the finished run
    float CoinsForTime2 = 0;        // base time bonus
    float CoinsForComplete2 = 0;    // base completion bonus
    float CoinScoreFinished2 = 0;   // coins part as shown: base, or x5 after a watched video
    float CoinsForTime3 = 0;        // time bonus as shown
    float CoinsForComplete3 = 0;    // completion bonus as shown
    float TotalCoins = 0;           // reward total: the three shown parts
    std::string CoinStringScore;    // the shown parts and total as text, without the "+"
    std::string CoinsScoreTime;
    std::string CoinsScoreComplete;
    std::string TotalString;
    std::int32_t MinuteCount2 = 0;  // minutes of the finished run
    std::int32_t SecondCount2 = 0;  // seconds of the finished run
    float MilliCount2 = 0;          // sub-second count of the finished run, ninths of a second
    std::string MilliDisplay2;      // MilliCount2 as shown
    float Stats = 0;                // 1: a finished run waits to be added to the records
    float unlockMarker = 0;         // the class's LevelNUnlock (finishClassRows names it)
    float MilliCountfloat = 0;      // leaderboard time count, hundredths of a second
    std::int32_t MilliCountInt = 0;  // MilliCountfloat rounded: the score submitted
    float Frankenstein3Unlock = 0;  // used by class 10 only; nothing sets it
};

// Five times one finish class's base parts, kept by RewardedAddManager1. The field names are
// class 1's; finishClassRows gives every class's names.
struct Mal5Values {
    float CoinsForTime2Mal5 = 0;
    float CoinsForComplete2Mal5 = 0;
    float CoinScoreFinished2Mal5 = 0;
};

// A shop's class-wide prices and their texts, by item number (0 and the special characters have
// none); the shop rows give each its name (Price2, YellowFlagPrice2 ...; PriceString ...).
struct ShopPrices {
    std::array<float, 14> price{};
    std::array<std::string, 14> text{};
};

struct SharedValues {
    struct LevelLoadManagerValues {
        float WhatLevelIsPlaying = 0;  // level being played, 1 to 10; 0 before the first level button
        float Level1GetsLoad = 0;      // 1: level 1 entered from its button, not yet counted as a try
        float ShowToutorial = 0;       // written to "ShowToutorial"; nothing sets it, so it stays 0
    } LevelLoadManager;
    struct LapTimeManagerValues {
        std::int32_t MinuteCount = 0;  // run clock minutes
        std::int32_t SecondCount = 0;  // run clock seconds
        float MilliCount = 0;          // run clock sub-second count, 0 to below 9
        std::string MilliDisplay{};    // the sub-second count as last shown
    } LapTimeManager;
    struct CoinCollecterValues {
        float CoinScore = 0;  // coins picked up in the current run
        std::string Coin;     // the coin count as last shown
    } CoinCollecter;
    struct PlayerControllerValues {
        float Death = 0;  // deaths not yet added to a level's records
    } PlayerController;
    struct PauseMenuValues {
        bool GameIsPaused = false;  // true while a pause panel is open; nothing else reads it
    } PauseMenu;
    struct TutorialValues {
        float TutorialFinished = 0;  // 1 once level 1's tutorial was closed in this process
    } Tutorial;
    struct StatsMenuDeathValues {
        std::array<float, levelCount> levels{};  // Level1 ... Level10: deaths of level N wait
        float& Level(int n) { return levels.at(static_cast<std::size_t>(n - 1)); }  // LevelN; throws outside 1..10
    } StatsMenuDeath;
    struct RewardedAddManager1Values {
        float WatchedViedeo = 0;  // 1: the rewarded video was watched for the finish on screen
        float Button2 = 0;        // 1: the finished panel offers the video button
        std::array<Mal5Values, finishClassCount> mal5{};
        Mal5Values& x5(int classNumber) { return mal5.at(static_cast<std::size_t>(classNumber - 1)); }  // throws outside 1..10
    } RewardedAddManager1;
    struct AddManagerValues {
        float HowManyGamesArePlayed = 4;  // counted games left until the next interstitial; 4 at start
    } AddManager;
    struct ShopValues {
        float FlagNumberBevor = 0;            // before-look of the checkpoint flags, 0 to 9
        float FlagisSelectedUnterschied = 0;  // the before-flag shop's selection
        ShopPrices prices;
    } Shop;
    struct ShopFlagAfterValues {
        float CoinsTotal3 = 0;                 // the coin balance, key "Coins"
        float FlagNumberAfter = 0;             // after-look of reached checkpoint flags, 0 to 9
        float FlagisSelectedUnterschied2 = 0;  // the after-flag shop's selection
        float FlagNumberBevor = 0;             // set by this shop's hand-over handlers
        std::string CoinStringTotal;           // the balance as last shown
        ShopPrices prices;
        bool balanceLoaded = false;            // "Coins" was read into CoinsTotal3 in this process
    } ShopFlagAfter;
    struct ShopCharakterValues {
        std::int32_t CharakterNumber = 0;  // the character look worn, 0 to 13
        ShopPrices prices;
    } ShopCharakter;
    struct FrankensteinUnlockValues {
        Ref<Behaviour> instance;  // the one earned-characters record of the process
    } FrankensteinUnlock;
    struct FrankensteinUnlockerValues {
        float FrankensteinUnlocker2 = 0;  // Frankensteinblue: 0 locked, 1 unlocked, 2 shown unlocked
        float FrankensteinUnlocker3 = 0;  // Frankensteinbluegreen, the same
    } FrankensteinUnlocker;
    struct freefrankensteinscriptValues {
        float FirstTimePlayAfterUpdate = 0;  // 1 once the one-time gift panel was confirmed
    } freefrankensteinscript;
    struct StatsControllerValues {
        float CoinsCollectedTotalfloat = 0;  // all rewards finished runs have paid into the balance
        bool rewardSumLoaded = false;        // its key was read in this process
        KeeperRecords records;               // the statistics keeper's records, with deaths
    } StatsController;
    struct StatsController1Values {
        KeeperRecords records;  // the tries keeper's records: its own copies, with tries
    } StatsController1;
    struct LeaderboardValues {
        Ref<Behaviour> instance;  // the one Leaderboard behaviour of the process; gone answers empty
    } Leaderboard;
    struct AudioManagerValues {
        Ref<Behaviour> instance;  // the one sound catalogue of the process; gone answers empty
    } AudioManager;

    std::array<FinishClassValues, finishClassCount> finishClasses{};
    // FinishControllerLevelK's values by class number K; throws std::out_of_range outside 1..10.
    FinishClassValues& FinishControllerLevel(int classNumber) {
        return finishClasses.at(static_cast<std::size_t>(classNumber - 1));
    }
};

extern SharedValues shared;  // the one set of the process

}  // namespace zh::game
