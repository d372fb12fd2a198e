/*
 * Checks how the Redis client copes with redirects, dropped connections and an unreachable node,
 * and how addresses and server settings are parsed. The redirect and reconnect tests need running
 * Redis nodes: they alter the server side over a separate connection, through direct, and then see
 * what the client makes of it. The migration test changes a cluster that other tests use too, so
 * it has to hand the slot back at its end. The parsing tests need no Redis, but one sets
 * environment variables, which hold for the whole process until it removes them.
 */
#include "server/redis_client.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "server/config.h"
#include "server/key_slot.h"
#include "tests/server/test_server.h"

namespace zh::server::test {
namespace {

// A command straight to one node, bypassing the client's routing.
RedisReply direct(const Address& node, Command command) {
    std::string error;
    auto connection = RedisConnection::open(node, std::chrono::milliseconds(2000), error);
    if (!connection) throw std::runtime_error(error);
    std::vector<RedisReply> replies;
    // Only a failed connection throws. An error that Redis itself answers, such as MOVED from a
    // node that does not own the slot, comes back as an ordinary reply, and the search for the
    // owner below depends on that.
    if (!connection->run({std::move(command)}, replies, error)) throw std::runtime_error(error);
    return replies.front();
}

// A slot moving between primaries while the client works: a key not yet moved is served where it
// is, a new key goes to the importing node after ASK, and once the slot has moved the old node's
// MOVED leads the client to the new one.
TEST(RedisClient, FollowsAskAndMovedWhileASlotMigrates) {
    RedisOptions options = testRedis(Backend::cluster);
    RedisClient redis(options);
    // Only the part in braces is hashed, so both keys fall in one slot. The random tag keeps them
    // apart from keys of other runs.
    const std::string tag = "{mv" + randomHex(8) + "}", old = tag + "old", fresh = tag + "new";
    const std::string slot = std::to_string(keySlot(old));
    ASSERT_TRUE(redis.run(old, {{"SET", old, "before"}}).ok);

    const Address* source = nullptr;
    const Address* target = nullptr;
    for (const Address& node : options.nodes) {
        // The owner of the slot answers with the value, the others with a redirect. The first of
        // those others becomes the target.
        if (direct(node, {"GET", old}).text == "before") source = &node;
        else if (!target) target = &node;
    }
    ASSERT_TRUE(source && target);
    const std::string sourceId = direct(*source, {"CLUSTER", "MYID"}).text, targetId = direct(*target, {"CLUSTER", "MYID"}).text;
    // The target has to be importing before the source starts migrating: from then on the source
    // sends ASK for keys it lacks, and a target not yet prepared would point back to the source.
    ASSERT_EQ(direct(*target, {"CLUSTER", "SETSLOT", slot, "IMPORTING", sourceId}).text, "OK");
    ASSERT_EQ(direct(*source, {"CLUSTER", "SETSLOT", slot, "MIGRATING", targetId}).text, "OK");

    // Taken now because the first SET may already have followed redirects while the client learned
    // the slots.
    const long before = redis.redirectsFollowed();
    RedisResult written = redis.run(fresh, {{"SET", fresh, "during"}});
    ASSERT_TRUE(written.ok) << written.error;
    // The source does not have the new key and answers ASK, which costs exactly one redirect.
    EXPECT_EQ(redis.redirectsFollowed(), before + 1);
    EXPECT_EQ(redis.run(old, {{"GET", old}}).replies[0].text, "before");

    // Moves the old key over to join the new one, allowing 5000 ms. It has to come before the slot
    // is reassigned, because a node refuses to give a slot away while it still holds keys in it.
    RedisReply migrated = direct(*source, {"MIGRATE", target->host, std::to_string(target->port), "", "0", "5000", "KEYS", old});
    ASSERT_EQ(migrated.text, "OK") << migrated.text;
    // Every node is told, so that all agree at once instead of waiting for the news to spread
    // through the cluster.
    for (const Address& node : options.nodes) direct(node, {"CLUSTER", "SETSLOT", slot, "NODE", targetId});
    RedisResult read = redis.run(old, {{"GET", old}, {"GET", fresh}});
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.replies[0].text, "before");
    EXPECT_EQ(read.replies[1].text, "during");
    // ASK concerns a single request and leaves the client's idea of the owner alone, so this read
    // starts at the old node and meets MOVED. Two commands went out together and each may be
    // redirected, hence no exact count.
    EXPECT_GT(redis.redirectsFollowed(), before + 1);

    // Back as it was, for the other tests.
    ASSERT_TRUE(redis.run(old, {{"DEL", old, fresh}}).ok);
    // Works only after the DEL above: with the slot empty, the target can give it up and no key
    // has to be moved back.
    for (const Address& node : options.nodes) direct(node, {"CLUSTER", "SETSLOT", slot, "NODE", sourceId});
}

// A pooled connection that Redis dropped (a restart, a timeout) is replaced without failing the call.
TEST(RedisClient, ReplacesAConnectionThatRedisDropped) {
    RedisOptions options = testRedis(Backend::single);
    RedisClient redis(options);
    // Gives the id of the very connection the client has in its pool. The x only serves for
    // routing, as the command has no key.
    RedisResult id = redis.run("x", {{"CLIENT", "ID"}});
    ASSERT_TRUE(id.ok) << id.error;
    // Killed from a second connection; the 1 confirms that one connection was closed, so the next
    // call meets a dead one.
    EXPECT_EQ(direct(options.nodes[0], {"CLIENT", "KILL", "ID", std::to_string(id.replies[0].integer)}).integer, 1);
    RedisResult again = redis.run("x", {{"PING"}});
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(again.replies[0].text, "PONG");
}

TEST(RedisClient, GivesUpOnAnUnreachableNodeWithTheReason) {
    RedisOptions options;
    // Port 1 is expected to have no listener. The short timeout and retry period keep the failure
    // quick.
    options.nodes = {Address{"127.0.0.1", 1}};
    options.timeout = std::chrono::milliseconds(100);
    options.retryFor = std::chrono::milliseconds(200);
    RedisClient redis(options);
    RedisResult r = redis.run("k", {{"PING"}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("127.0.0.1:1"), std::string::npos) << r.error;
    std::string error;
    EXPECT_FALSE(redis.healthy(error));
}

TEST(Address, ParsesHostAndPort) {
    struct Case {
        const char* text;
        bool ok;
        const char* host = "";
        int port = 0;
    };
    // An IPv6 address needs brackets, since in ::1:7000 the last group could belong to the address
    // or be the port. A port runs from 1 to 65535 with nothing after it, which rules out 0, 65536
    // and 80x.
    const Case cases[] = {
        {"127.0.0.1:6379", true, "127.0.0.1", 6379}, {"[::1]:7000", true, "::1", 7000}, {"localhost:1", true, "localhost", 1},
        {"::1:7000", false}, {"127.0.0.1", false}, {"127.0.0.1:0", false}, {"127.0.0.1:65536", false},
        {"127.0.0.1:80x", false}, {":6379", false}, {"[::1]", false},
    };
    for (const Case& c : cases) {
        auto a = Address::parse(c.text);
        ASSERT_EQ(a.has_value(), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(a->host, c.host);
        EXPECT_EQ(a->port, c.port);
        // For ::1 and 7000 the text has to bring the brackets back, or it could not be parsed
        // again.
        EXPECT_EQ(Address::parse(a->text()), a) << c.text;
    }
}

// Runs the settings parser as if from a command line; an empty result means the settings were
// accepted. The program name is put in first, and only then are the pointers collected, because
// inserting moves the strings. What the parser prints is captured and thrown away to keep the test
// output readable.
std::optional<int> parse(std::vector<std::string> args, ServerConfig& config) {
    args.insert(args.begin(), "zonehop-server");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    auto result = parseServerConfig(static_cast<int>(argv.size()), argv.data(), config);
    testing::internal::GetCapturedStderr();
    testing::internal::GetCapturedStdout();
    return result;
}

TEST(ServerConfig, ReadsFlagsAndEnvironment) {
    ServerConfig config;
    // Port 0 is accepted for listening, though Address::parse refuses it.
    ASSERT_EQ(parse({"--listen", "[::1]:0", "--redis-cluster", "127.0.0.1:7000,127.0.0.1:7001", "--player-requests", "7",
                     "--wait-replicas", "1", "--verbose"},
                    config),
              std::nullopt);
    EXPECT_EQ(config.listenHost, "::1");
    EXPECT_EQ(config.listenPort, 0);
    EXPECT_TRUE(config.redis.cluster);
    EXPECT_EQ(config.redis.nodes.size(), 2u);
    EXPECT_EQ(config.playerRequests, 7);
    EXPECT_EQ(config.redis.waitReplicas, 1);
    EXPECT_TRUE(config.verbose);

    setenv("ZH_REDIS", "127.0.0.1:6400", 1);
    setenv("ZH_MAX_BATCH", "20", 1);
    ServerConfig fromEnvironment;
    EXPECT_EQ(parse({"--max-batch", "30"}, fromEnvironment), std::nullopt);
    // Removed straight after the parse, so that later parses in this process do not pick the
    // values up.
    unsetenv("ZH_REDIS");
    unsetenv("ZH_MAX_BATCH");
    EXPECT_FALSE(fromEnvironment.redis.cluster);
    EXPECT_EQ(fromEnvironment.redis.nodes.at(0).port, 6400);
    EXPECT_EQ(fromEnvironment.maxBatch, 30u);  // the flag wins

    // In turn: an address without a port, a single node together with a cluster, two nodes for a
    // single Redis, zero threads, and an unknown flag. Each gets a fresh config, so nothing left
    // by one can cause the next refusal.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{
             {"--listen", "nowhere"}, {"--redis", "a:1", "--redis-cluster", "b:2"}, {"--redis", "a:1,b:2"},
             {"--threads", "0"}, {"--bogus"}}) {
        ServerConfig c;
        EXPECT_NE(parse(bad, c), std::nullopt) << bad[0];
    }
}

}  // namespace
}  // namespace zh::server::test
