/*
 * Drives SaveStore through an Engine that has an in-memory Store attached, and checks both what
 * the typed calls return and what the store then holds. Mistakes surface as log lines rather than
 * errors, so the tests clear the shared log first and count lines in it. The last test attaches no
 * store at all.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game/state/save_store.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/store/store.h"

namespace zh::game {
namespace {

struct SaveStoreFixture : testing::Test {
    Engine engine{{.sound = false, .seed = 1}};
    std::unique_ptr<Store> store = Store::inMemory();
    // Members are built in the order they are declared, so the engine has to stay above this line.
    // The store is attached later still, in the constructor body.
    SaveStore save{engine};
    SaveStoreFixture() {
        // The engine gets a plain pointer; the fixture keeps ownership.
        engine.setStore(store.get());
        log().clear();
    }
    static int linesWith(const std::string& text) {
        int n = 0;
        for (const auto& line : log().lines()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_F(SaveStoreFixture, TypedAccessReachesTheStoreAndSaveMakesItDurable) {
    save.SetFloat("Coins", 12.5f);
    save.SetInt("CharakterisSelected", 4);
    EXPECT_EQ(store->getFloat("Coins"), 12.5f);
    EXPECT_EQ(save.GetFloat("Coins"), 12.5f);
    EXPECT_EQ(save.GetInt("CharakterisSelected"), 4);
    EXPECT_EQ(save.GetFloat("Level3deathsfloat"), 0.0f) << "a missing key reads 0";
    EXPECT_TRUE(store->dirty());
    save.Save();
    EXPECT_FALSE(store->dirty());
    EXPECT_TRUE(log().lines().empty());
}

// Each case uses its own key: a mistake is reported once per key for the whole process.
TEST_F(SaveStoreFixture, AMistakenKeyOrKindIsLoggedOnceAndChangesNothing) {
    store->setFloat("Level1deathsfloat", 2.0f);
    store->setInt("TotalBestTimeMinuteDisplayint", 9);
    const struct {
        const char* key;
        std::function<float(SaveStore&)> use;
    } cases[] = {
        {"Level1deathsfloat", [](SaveStore& s) { s.SetInt("Level1deathsfloat", 5); return 0.0f; }},
        {"Level2deathsfloat", [](SaveStore& s) { return static_cast<float>(s.GetInt("Level2deathsfloat")); }},
        {"TotalBestTimeMinuteDisplayint", [](SaveStore& s) { return s.GetFloat("TotalBestTimeMinuteDisplayint"); }},
        {"NotASavedKey", [](SaveStore& s) { s.SetFloat("NotASavedKey", 1.0f); return s.GetFloat("NotASavedKey"); }},
        {"coins", [](SaveStore& s) { s.SetFloat("coins", 1.0f); return 0.0f; }},
    };
    for (const auto& c : cases) {
        // A use returns what its mistaken read gave, or a plain 0 if it only writes. The stored 9
        // must therefore read as 0 through GetFloat, not as 9.0.
        EXPECT_EQ(c.use(save), 0.0f) << c.key;
        c.use(save);
        // The uses of NotASavedKey make four wrong calls in all, two writes and two reads, and
        // still leave one line. The quotes in the search keep a longer key that contains this one
        // from counting.
        EXPECT_EQ(linesWith(std::string("\"") + c.key + "\""), 1) << c.key;
    }
    EXPECT_EQ(store->find("Level1deathsfloat"), StoredValue::ofFloat(2.0f)) << "its kind did not change";
    EXPECT_EQ(store->getInt("TotalBestTimeMinuteDisplayint"), 9);
    EXPECT_FALSE(store->find("NotASavedKey"));
    EXPECT_FALSE(store->find("coins"));
}

// A write, a read and a save without a store share a single log line, and the written 3 is not
// kept anywhere.
TEST(SaveStoreWithoutStore, ReadsZeroAndSaysSoOnce) {
    Engine engine{{.sound = false, .seed = 1}};
    SaveStore save{engine};
    log().clear();
    save.SetFloat("Coins", 3.0f);
    EXPECT_EQ(save.GetFloat("Coins"), 0.0f);
    save.Save();
    int lines = 0;
    for (const auto& line : log().lines()) lines += line.find("no store") != std::string::npos ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace zh::game
