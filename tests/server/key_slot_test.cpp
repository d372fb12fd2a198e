#include "server/key_slot.h"

#include <gtest/gtest.h>

#include <set>

#include "server/boards.h"
#include "server/keys.h"
#include "tests/server/test_server.h"

namespace zh::server::test {
namespace {

TEST(KeySlot, FollowsTheClusterRulesForHashTags) {
    EXPECT_EQ(crc16("123456789"), 0x31C3);
    struct Case {
        const char* key;
        const char* sameSlotAs;
    };
    const Case cases[] = {
        {"{user1000}.following", "user1000"},
        {"foo{}{bar}", "foo{}{bar}"},     // an empty tag counts as no tag
        {"foo{{bar}}zap", "{bar"},         // the tag ends at the first closing brace
        {"foo{bar}{zap}", "bar"},          // only the first tag counts
        {"no tag {", "no tag {"},
    };
    for (const Case& c : cases) EXPECT_EQ(keySlot(c.key), crc16(c.sameSlotAs) % slotCount) << c.key;
}

// What one request touches sits in one slot, and the boards spread over the three primaries of a
// cluster with the default slot split.
TEST(KeySlot, KeysOfOneRequestShareASlotAndBoardsSpreadOverNodes) {
    Keys keys;
    const std::string player = "0123456789abcdef0123456789abcdef";
    std::set<int> nodes;
    for (std::string_view board : knownBoards) {
        int slot = keySlot(keys.boardTimes(board));
        EXPECT_EQ(keySlot(keys.boardNames(board)), slot);
        EXPECT_EQ(keySlot(keys.boardSeen(board, player, "k")), slot);
        nodes.insert(slot <= 5460 ? 0 : slot <= 10922 ? 1 : 2);
    }
    EXPECT_EQ(nodes.size(), 3u);
    EXPECT_EQ(keySlot(keys.player(player)), keySlot(keys.playerRate(player)));
    EXPECT_EQ(keySlot(keys.eventStream()), keySlot(keys.eventsSeen(player, "k")));
}

// Our slots are the cluster's own.
TEST(KeySlot, AgreesWithTheCluster) {
    RedisClient redis(testRedis(Backend::cluster));
    Keys keys;
    for (const std::string& key : {keys.boardTimes("leaderboardlevel3besttime"), keys.player("ab"), keys.eventStream(),
                                   std::string("plain"), std::string("{a}b{c}")}) {
        RedisResult r = redis.run(key, {{"CLUSTER", "KEYSLOT", key}});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.replies[0].integer, keySlot(key)) << key;
    }
}

}  // namespace
}  // namespace zh::server::test
