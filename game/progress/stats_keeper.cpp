/*
 * Keeps the level and total records in the shared values in step with the save store and the
 * labels. start() loads the record set of one row; each update() writes it back, shows it, carries
 * the clocks and then folds in finished runs and deaths or tries. What is folded in is therefore
 * saved and shown from the next update on. Runs, deaths and tries are announced by flags in the
 * shared values, which go back to 0 once counted, and the row decides which counter, keys and
 * carry rule apply.
 */
#include "game/progress/stats_keeper.h"

#include "game/level/number_text.h"
#include "game/progress/clock_carry.h"
#include "game/progress/labels.h"
#include "game/progress/record_names.h"
#include "game/progress/text_buffer.h"
#include "game/state/save_store.h"
#include "game/state/saved_sums.h"
#include "platform/engine/engine.h"

namespace zh::game {

namespace {

// Any index other than totalIndex must lie in 0 to 9; nothing here checks it.
Record& recordAt(KeeperRecords& r, int index) {
    return index == totalIndex ? r.total : r.levels[static_cast<std::size_t>(index)];
}

const RecordNames& keysAt(int index) { return recordKeys()[static_cast<std::size_t>(index)]; }

const std::string& counterName(const RecordNames& names, KeptCounter counter) {
    return counter == KeptCounter::deaths ? names.deaths : names.tries;
}

// The tries keeper's float seconds and minutes: general format, "0" in front when 9 or less.
TextBuffer floatClockField(float value, char separator) {
    // A value of 9 with '.' gives "09.", while 9.5 gives "9.5." without the zero. The separator is
    // a single char with no terminator, so its length of 1 is passed along.
    TextBuffer text(value <= 9 ? "0" : "");
    return text.append(generalNumberText(value)).append({&separator, 1});
}

}  // namespace

KeeperRecords& StatsKeeper::records(const KeeperRow& row) {
    return row.counter == KeptCounter::deaths ? shared.StatsController.records : shared.StatsController1.records;
}

void StatsKeeper::describe(Fields& f) {
    const auto& names = recordLabelFields();
    for (int i = 0; i <= totalIndex; ++i) {
        const RecordNames& n = names[static_cast<std::size_t>(i)];
        Labels& l = labels_[static_cast<std::size_t>(i)];
        f.field(n.minute, l.minute).field(n.second, l.second).field(n.subSecond, l.subSecond);
        // The counter's field name follows the row: at index 2 the deaths keeper binds
        // "Level3deaths" and the tries keeper "Level3Tries".
        f.field(n.mostCoins, l.mostCoins).field(counterName(n, row_->counter), l.counter).field(n.finishes, l.finishes);
    }
    if (row_->keepsCoinsCollectedTotal) f.field("CoinsCollectedTotal", CoinsCollectedTotal);
    if (row_->hasTotalsButton) f.handler("StatsButtonGetsPressed", &StatsKeeper::StatsButtonGetsPressed);
}

// Returns a copy, so changes to it reach the record only through setBest(). For level 1 the flag
// comes from this object, not from the shared record; code that needs isSet has to go through this
// pair.
BestTime StatsKeeper::bestOf(int index) const {
    BestTime best = recordAt(records(), index).best;
    if (index == 0) best.isSet = Level1BestTimeMilliDisplayisSet;
    return best;
}

void StatsKeeper::setBest(int index, const BestTime& best) {
    recordAt(records(), index).best = best;
    if (index == 0) Level1BestTimeMilliDisplayisSet = best.isSet;
}

void StatsKeeper::start() { load(); }

void StatsKeeper::load() {
    SaveStore store(engine());
    KeeperRecords& r = records();
    for (int i = 0; i <= totalIndex; ++i) {
        const RecordNames& k = keysAt(i);
        Record& record = recordAt(r, i);
        BestTime best{store.GetInt(k.minute), store.GetInt(k.second), store.GetFloat(k.subSecond),
                      store.GetFloat(k.isSet)};
        // Going through setBest() also fills level 1's flag in this object, which the first
        // writeBack() reads.
        setBest(i, best);
        record.MostCoins = store.GetFloat(k.mostCoins);
        record.counter = store.GetFloat(counterName(k, row_->counter));
        record.Finishes = store.GetFloat(k.finishes);
    }
    // The float carry counts in these two fields, so they start from the loaded integers and then
    // run on their own.
    r.totalSecondsFloat = static_cast<float>(r.total.best.seconds);
    r.totalMinutesFloat = static_cast<float>(r.total.best.minutes);
    if (row_->keepsCoinsCollectedTotal) rewardSum(engine());  // a finish may have loaded it first
}

void StatsKeeper::update() {
    writeBack();
    writeNumberLabels();
    carryLevelTimes();
    carryTotalTime();
    addFinishedRuns();
    if (row_->counter == KeptCounter::deaths) addWaitingDeaths();
    if (row_->counter == KeptCounter::tries) countLevel1Try();
}

void StatsKeeper::writeBack() {
    SaveStore store(engine());
    if (row_->keepsCoinsCollectedTotal)
        store.SetFloat("CoinsCollectedTotalfloat", shared.StatsController.CoinsCollectedTotalfloat);
    for (int i = 0; i <= totalIndex; ++i) {
        const RecordNames& k = keysAt(i);
        const Record& record = recordAt(records(), i);
        BestTime best = bestOf(i);
        store.SetFloat(k.subSecond, best.subSeconds);
        store.SetFloat(k.isSet, best.isSet);
        store.SetFloat(k.mostCoins, record.MostCoins);
        store.SetFloat(counterName(k, row_->counter), record.counter);
        store.SetFloat(k.finishes, record.Finishes);
        // Apart from the counter, both keepers use the same keys. A row without this right leaves
        // the minutes and seconds keys to the other keeper.
        if (!row_->writesBestMinutesSeconds) continue;
        store.SetInt(k.second, best.seconds);
        store.SetInt(k.minute, best.minutes);
    }
}

void StatsKeeper::writeNumberLabels() {
    for (int i = 0; i <= totalIndex; ++i) {
        const Record& record = recordAt(records(), i);
        const Labels& l = labels_[static_cast<std::size_t>(i)];
        // Minutes and seconds are absent here: their labels go with the carry, in carryTotalTime()
        // for the totals and through carryClock() for the levels.
        setLabel(l.subSecond, wholeNumberText(record.best.subSeconds));
        setLabel(l.mostCoins, generalNumberText(record.MostCoins));
        setLabel(l.counter, wholeNumberText(record.counter));
        setLabel(l.finishes, wholeNumberText(record.Finishes));
    }
    if (row_->keepsCoinsCollectedTotal)
        setLabel(CoinsCollectedTotal, wholeNumberText(shared.StatsController.CoinsCollectedTotalfloat));
}

void StatsKeeper::carryLevelTimes() {
    for (int i = 0; i < levelCount; ++i) {
        BestTime& best = records().levels[static_cast<std::size_t>(i)].best;
        const Labels& l = labels_[static_cast<std::size_t>(i)];
        carryClock(best.minutes, best.seconds, best.subSeconds, l.second, l.minute);
    }
}

// At most one carry of each kind per frame, so a large total settles over several frames.
void StatsKeeper::carryTotalTime() {
    KeeperRecords& r = records();
    if (row_->totalCarry == TotalCarry::dropExcess) return carryFloatTotalTime(r);
    BestTime& total = r.total.best;
    const Labels& l = labels_[totalIndex];
    if (total.subSeconds >= subSecondsPerSecond) {
        total.subSeconds -= subSecondsPerSecond;
        total.seconds = saturatingAdd(total.seconds, 1);
    }
    setLabel(l.second, clockFieldText(total.seconds, '.'));
    // A total of 185 seconds drops to 125 in this frame, then to 65 and 5 in the next two, adding
    // a minute each time.
    if (total.seconds >= 60) {
        total.seconds -= 60;
        total.minutes = saturatingAdd(total.minutes, 1);
    }
    setLabel(l.minute, clockFieldText(total.minutes, ':'));
}

// The tries keeper's total drops what lies above each limit.
void StatsKeeper::carryFloatTotalTime(KeeperRecords& r) {
    const Labels& l = labels_[totalIndex];
    if (r.total.best.subSeconds >= subSecondsPerSecond) {
        r.total.best.subSeconds = 0;
        r.totalSecondsFloat += 1;
    }
    setLabel(l.second, floatClockField(r.totalSecondsFloat, '.'));
    // Unlike the integer carry, 75 seconds become 0 and one more minute; the 15 above the limit
    // are not kept.
    if (r.totalSecondsFloat >= 60) {
        r.totalSecondsFloat = 0;
        r.totalMinutesFloat += 1;
    }
    setLabel(l.minute, floatClockField(r.totalMinutesFloat, ':'));
}

void StatsKeeper::addFinishedRuns() {
    for (int level = 1; level <= row_->levelsAdded; ++level) {
        FinishClassValues& run = shared.FinishControllerLevel(classServingLevel(static_cast<float>(level)));
        // Stats is 1 while a finish waits to be folded in. Setting it to 0 at the end of the pass
        // keeps the same run from counting again in the next frame.
        if (run.Stats != 1) continue;
        int i = level - 1;
        Record& record = records().levels[static_cast<std::size_t>(i)];
        // The time rule works on a copy, and setBest() stores the outcome together with level 1's
        // own flag.
        BestTime best = bestOf(i);
        applyBestTimeRule(best, run.MinuteCount2, run.SecondCount2, run.MilliCount2);
        setBest(i, best);
        // A watched video bars only the coin record; the time is still judged and the finish still
        // counted.
        if (record.MostCoins < run.TotalCoins && shared.RewardedAddManager1.WatchedViedeo == 0)
            record.MostCoins = run.TotalCoins;
        record.Finishes += 1;
        if (row_->counter == KeptCounter::deaths) {
            // The deaths are moved, not copied: without the reset, the next finished run or
            // addWaitingDeaths() would add them again.
            record.counter += shared.PlayerController.Death;
            shared.PlayerController.Death = 0;
        }
        run.Stats = 0;
    }
}

// Runs after addFinishedRuns(), which may already have taken the deaths. There is one shared death
// count, so if several levels are marked at once, the lowest takes it all and the others add 0.
void StatsKeeper::addWaitingDeaths() {
    for (int level = 1; level <= levelCount; ++level) {
        float& waiting = shared.StatsMenuDeath.Level(level);
        if (waiting != 1) continue;
        records().levels[static_cast<std::size_t>(level - 1)].counter += shared.PlayerController.Death;
        shared.PlayerController.Death = 0;
        waiting = 0;
    }
}

void StatsKeeper::countLevel1Try() {
    if (shared.LevelLoadManager.Level1GetsLoad != 1) return;
    records().levels[0].counter += 1;
    // Left at 1, the flag would add a try in every frame.
    shared.LevelLoadManager.Level1GetsLoad = 0;
}

// Replaces the whole total instead of adding to it, so pressing twice counts nothing twice. The
// sums are left out of range for carryTotalTime() to settle: ten levels of 50 seconds give 500,
// which eight later carries turn into 8 minutes and 20 seconds.
void StatsKeeper::StatsButtonGetsPressed() {
    KeeperRecords& r = records();
    std::int64_t seconds = 0, minutes = 0;
    Record sum;
    sum.best.isSet = r.total.best.isSet;  // nothing changes the totals' flag
    for (const Record& level : r.levels) {
        sum.best.subSeconds += level.best.subSeconds;
        seconds += level.best.seconds;
        minutes += level.best.minutes;
        sum.MostCoins += level.MostCoins;
        sum.Finishes += level.Finishes;
        sum.counter += level.counter;
    }
    // Summed in 64 bits so that ten large values cannot overflow midway, and brought back to the
    // record's integers only here.
    sum.best.seconds = saturatingAdd(0, seconds);
    sum.best.minutes = saturatingAdd(0, minutes);
    r.total = sum;
}

}  // namespace zh::game
