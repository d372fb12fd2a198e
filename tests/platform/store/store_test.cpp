/*
 * Checks the store's behaviour when its files are sound: typed reads and writes, what counts as a
 * change, what a save costs and what survives a reopen. Values are set in memory and reach the
 * database through save(), so the tests watch dirty() and statementsRun() around that call. Tests
 * of pure value logic use an in-memory store; those about durability use a temporary folder and
 * close one store before opening the next. A refused folder and a full disk cover the failures.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

using testing_support::TempFolder;

// Uses EXPECT because gtest's ASSERT macros can't be used in a function that returns a value. The
// result can therefore be null after a failed open. A first run in an empty folder has to pass
// `fresh`, as the default expects an existing store.
std::unique_ptr<Store> openIn(const TempFolder& folder, StoreReport::Outcome expected = StoreReport::Outcome::opened) {
    StoreReport report;
    auto store = Store::open(folder.path, report);
    EXPECT_EQ(report.outcome, expected) << report.problem;
    return store;
}

TEST(StoreValues, MissingKeysReadZeroAndKindsStayApart) {
    auto store = Store::inMemory();
    EXPECT_EQ(store->getFloat("Coins"), 0.0f);
    EXPECT_EQ(store->getInt("Coins"), 0);
    store->setFloat("Coins", 1.5f);
    store->setInt("CharakterisSelected", 7);
    EXPECT_EQ(store->getFloat("Coins"), 1.5f);
    EXPECT_EQ(store->getInt("Coins"), 0) << "a float key read as an integer";
    EXPECT_EQ(store->getInt("CharakterisSelected"), 7);
    EXPECT_EQ(store->getFloat("CharakterisSelected"), 0.0f) << "an integer key read as a float";
    // A write replaces the value and its kind.
    store->setInt("Coins", 3);
    EXPECT_EQ(store->getInt("Coins"), 3);
    EXPECT_EQ(store->getFloat("Coins"), 0.0f);
}

TEST(StoreValues, WritingTheSameValueLeavesNothingToSave) {
    auto store = Store::inMemory();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    store->setFloat("a", 2.0f);
    store->setFloat("nan", nan);
    store->setInt("i", -4);
    ASSERT_TRUE(store->dirty());
    ASSERT_TRUE(store->save());
    EXPECT_FALSE(store->dirty());
    store->setFloat("a", 2.0f);
    // Plain == would fail here, since a NaN never equals itself, and it would also miss the change
    // from 0.0f to -0.0f below, which == treats as equal.
    store->setFloat("nan", -nan);  // any NaN is the same NaN, or it would be saved every frame
    store->setInt("i", -4);
    EXPECT_FALSE(store->dirty());
    // Values that compare equal as floats are still different values.
    store->setFloat("a", 2.0f);
    store->setFloat("zero", 0.0f);
    ASSERT_TRUE(store->save());
    store->setFloat("zero", -0.0f);
    EXPECT_TRUE(store->dirty());
}

TEST(StoreSaving, NothingChangedRunsNoSql) {
    auto store = Store::inMemory();
    for (int i = 0; i < 149; ++i) store->setFloat("key" + std::to_string(i), static_cast<float>(i));
    ASSERT_TRUE(store->save());
    // Taken after the first save, so the 1490 repeated writes that follow must not add even an
    // empty BEGIN and COMMIT.
    auto before = store->statementsRun();
    for (int frame = 0; frame < 10; ++frame) {
        for (int i = 0; i < 149; ++i) store->setFloat("key" + std::to_string(i), static_cast<float>(i));
        EXPECT_TRUE(store->save());
    }
    EXPECT_EQ(store->statementsRun(), before);
}

TEST(StoreSaving, WritesOnlyTheChangedKeysInOneTransaction) {
    auto store = Store::inMemory();
    for (int i = 0; i < 100; ++i) store->setInt("key" + std::to_string(i), i);
    ASSERT_TRUE(store->save());
    for (int changes : {1, 3, 40}) {
        // The value differs in each round (1001, 1003, 1040), so key0, written in all three, is a
        // real change every time. The highest key touched is key78, so the rounds update existing
        // rows and add none.
        for (int i = 0; i < changes; ++i) store->setInt("key" + std::to_string(i * 2), 1000 + changes);
        auto before = store->statementsRun();
        ASSERT_TRUE(store->save());
        // BEGIN, one upsert per changed key, the checksum and generation rows, COMMIT.
        EXPECT_EQ(store->statementsRun() - before, static_cast<std::uint64_t>(changes + 3)) << changes << " changes";
    }
}

struct Sample {
    std::string key;
    StoredValue value;
};

TEST(StoreSaving, ValuesSurviveReopen) {
    // Picks the extremes of both kinds, values that a careless comparison or conversion would
    // lose, and keys that are empty, not ASCII or full of SQL syntax.
    const Sample samples[] = {
        {"Coins", StoredValue::ofFloat(1234.5f)},
        {"huge", StoredValue::ofFloat(FLT_MAX)},
        {"tiny", StoredValue::ofFloat(std::numeric_limits<float>::denorm_min())},
        {"negativeZero", StoredValue::ofFloat(-0.0f)},
        {"infinite", StoredValue::ofFloat(-std::numeric_limits<float>::infinity())},
        {"nan", StoredValue::ofFloat(std::numeric_limits<float>::quiet_NaN())},
        {"lowest", StoredValue::ofInt(std::numeric_limits<std::int32_t>::min())},
        {"highest", StoredValue::ofInt(std::numeric_limits<std::int32_t>::max())},
        {"", StoredValue::ofInt(1)},
        {"FrankensteinUnlocker2.2", StoredValue::ofFloat(1.0f)},
        {"Grüße ✓", StoredValue::ofFloat(2.0f)},
        {"x'); DROP TABLE entries; --", StoredValue::ofInt(5)},  // bound as a value, never SQL
    };
    TempFolder folder;
    {
        auto store = openIn(folder, StoreReport::Outcome::fresh);
        for (const auto& s : samples) {
            if (s.value.kind == ValueKind::integer) store->setInt(s.key, s.value.asInt());
            else store->setFloat(s.key, s.value.asFloat());
        }
        ASSERT_TRUE(store->save());
        // The scope ends without another save, so this write must vanish with the store; the
        // reopened one has to show 1234.5 again.
        store->setFloat("Coins", 1.0f);  // written but never saved
    }
    auto store = openIn(folder);
    ASSERT_TRUE(store);
    // The nan sample can pass only because the comparison treats two NaNs as equal.
    for (const auto& s : samples) EXPECT_EQ(store->find(s.key), s.value) << s.key;
    EXPECT_EQ(store->getFloat("Coins"), 1234.5f) << "only saved values are durable";
    // Exactly the twelve samples: the empty key counts as an entry, and the store's own
    // bookkeeping rows don't show up.
    EXPECT_EQ(store->entries().size(), std::size(samples));
}

TEST(StoreFiles, FirstRunCreatesTheFileAndABackup) {
    TempFolder folder;
    StoreReport report;
    auto store = Store::open(folder.path, report);
    ASSERT_TRUE(store);
    EXPECT_EQ(report.outcome, StoreReport::Outcome::fresh);
    EXPECT_EQ(report.storeFile, folder / "save.db");
    EXPECT_TRUE(report.playerMessage.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "save.db"));
    // The backup is there right after the first open, before anything has been saved.
    EXPECT_TRUE(std::filesystem::exists(folder / "save.backup.db"));
}

TEST(StoreFiles, AnUnusableFolderIsReportedNotCreated) {
    TempFolder folder;
    testing_support::writeBytes(folder / "file", "not a folder");
    StoreReport report;
    // The path names a regular file, so no folder can be made there. The open gives null, and the
    // file's content must be left alone.
    EXPECT_EQ(Store::open(folder / "file", report), nullptr);
    EXPECT_EQ(report.outcome, StoreReport::Outcome::unavailable);
    EXPECT_FALSE(report.problem.empty());
    EXPECT_FALSE(report.playerMessage.empty());
    EXPECT_EQ(testing_support::readBytes(folder / "file"), "not a folder");
}

// A full disk: the file may not grow past its current pages.
TEST(StoreSaving, AFailedSaveKeepsTheChangesForTheNextOne) {
    TempFolder folder;
    // Fifty keys of over 300 characters need more than 15,000 bytes, too much for the free space
    // in the few pages of a small store.
    const std::string longKey(300, 'k');
    {
        auto store = openIn(folder, StoreReport::Outcome::fresh);
        store->setFloat("Coins", 10.0f);
        ASSERT_TRUE(store->save());
        store->setMaxPageCount(1);  // becomes the current size
        for (int i = 0; i < 50; ++i) store->setInt(longKey + std::to_string(i), i);
        store->setFloat("Coins", 20.0f);
        log().clear();
        EXPECT_FALSE(store->save());
        // The second attempt fails for the same reason; it is there to show that the changes stay
        // pending and that the log line is not repeated.
        EXPECT_FALSE(store->save());
        EXPECT_EQ(std::count_if(log().lines().begin(), log().lines().end(),
                                [](const std::string& l) { return l.find("Saving progress failed") != std::string::npos; }),
                  1) << "a failing save is logged once, not every frame";
        EXPECT_TRUE(store->dirty());
        EXPECT_EQ(store->getFloat("Coins"), 20.0f);
        EXPECT_EQ(store->getInt(longKey + "49"), 49);
        store->setMaxPageCount(1000000);
        // No value is set again before this save, so what it writes are the changes kept from the
        // failed attempts. The reopen below confirms that they reached the file.
        EXPECT_TRUE(store->save());
        EXPECT_FALSE(store->dirty());
    }
    auto store = openIn(folder);
    EXPECT_EQ(store->getFloat("Coins"), 20.0f);
    EXPECT_EQ(store->getInt(longKey + "49"), 49);
}

}  // namespace
}  // namespace zh
