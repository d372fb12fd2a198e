#pragma once
// The record keepers of the statistics screen: one implementation for the statistics keeper
// StatsController and the tries keeper StatsController1, each registered with its row of
// keeperRows. A keeper loads the records once, writes them back at the start of every frame,
// folds finished runs (and deaths, or level-1 tries) into them and writes the screen's labels.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/progress/best_time.h"
#include "game/state/shared_values.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// How the total time is brought into range.
enum class TotalCarry {
    keepExcess,  // subtract 9 ninths, 60 seconds; seconds and minutes are integers
    dropExcess,  // set the field to 0; seconds and minutes are floats
};

// Which per-level counter, besides finishes, a keeper keeps.
enum class KeptCounter { deaths, tries };

struct KeeperRow {
    std::string_view className;      // the registered type name
    KeptCounter counter;             // deaths (with their keys, labels and additions) or tries
    int levelsAdded;                 // finished runs of levels 1 to this are added
    bool writesBestMinutesSeconds;   // the best-time seconds and minutes reach their keys
    bool keepsCoinsCollectedTotal;   // loads, writes and shows CoinsCollectedTotalfloat
    TotalCarry totalCarry;
    bool hasTotalsButton;            // StatsButtonGetsPressed recomputes the totals
};

inline constexpr std::array<KeeperRow, 2> keeperRows = {{
    {"StatsController", KeptCounter::deaths, levelCount, true, true, TotalCarry::keepExcess, true},
    {"StatsController1", KeptCounter::tries, 1, false, false, TotalCarry::dropExcess, false},
}};

class StatsKeeper : public Behaviour {
public:
    explicit StatsKeeper(const KeeperRow* row) : row_(row) {}

    // The class-wide records of the keeper class of `row` in the shared values: one set per class
    // (each keeps its own counter), for the whole process.
    static KeeperRecords& records(const KeeperRow& row);

    void describe(Fields& f) override;
    void start() override;   // the load
    void update() override;  // the keeper's step
    void StatsButtonGetsPressed();  // the totals as sums over the ten levels

    // Level 1's isSet is a per-object field; the other levels' are class-wide.
    float Level1BestTimeMilliDisplayisSet = 0;

    const KeeperRow& row() const { return *row_; }

private:
    // The labels of one record (a level's, or the totals').
    struct Labels {
        Ref<GameObject> minute, second, subSecond, mostCoins, counter, finishes;
    };
    KeeperRecords& records() const { return records(*row_); }
    BestTime bestOf(int index) const;  // index 0..9 levels, 10 the total
    void setBest(int index, const BestTime& best);
    void load();
    void writeBack();
    void writeNumberLabels();
    void carryLevelTimes();
    void carryTotalTime();
    void carryFloatTotalTime(KeeperRecords& r);
    void addFinishedRuns();
    void addWaitingDeaths();
    void countLevel1Try();

    const KeeperRow* row_;
    std::array<Labels, levelCount + 1> labels_;
    Ref<GameObject> CoinsCollectedTotal;  // label: the sum of all rewards
};

}  // namespace zh::game
