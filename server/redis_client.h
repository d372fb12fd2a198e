#pragma once
// The server's way to Redis: one node, or a Redis Cluster found from seed nodes. Commands that go
// together name one key whose slot decides the node; every key of the group must share that slot
// (the key layout's hash tags see to it). Redirections (MOVED, ASK), a cluster changing its
// mind (TRYAGAIN, CLUSTERDOWN) and lost connections (a node restarting or failing over) are
// retried with growing pauses for a bounded time. Safe to use from many threads: connections come
// from a pool per node.
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "server/redis_connection.h"

namespace zh::server {

struct RedisOptions {
    std::vector<Address> nodes;                        // the one Redis, or the cluster's seed nodes
    bool cluster = false;
    std::chrono::milliseconds timeout{1000};           // connect, and each read or write
    std::chrono::milliseconds retryFor{3000};          // how long one call keeps trying through faults
    int waitReplicas = 0;                              // writes count once this many replicas have them
    std::size_t idlePerNode = 64;                      // connections kept open per node
};

struct RedisResult {
    bool ok = false;
    std::string error;                // why it failed, for the log
    std::vector<RedisReply> replies;  // one per command when ok (a command's own error included)
};

class RedisClient {
public:
    explicit RedisClient(RedisOptions options);
    ~RedisClient();

    // Runs `commands` in order on the node that serves `key`. With `write` and waitReplicas set,
    // the call succeeds only once that many replicas acknowledged the writes.
    RedisResult run(std::string_view key, const std::vector<Command>& commands, bool write = false);
    // PING to the node, or to every primary of the cluster; false with the reason.
    bool healthy(std::string& error);
    const RedisOptions& options() const { return options_; }
    long redirectsFollowed() const { return redirects_.load(); }  // MOVED and ASK, since start

private:
    struct Target {
        Address address;
        bool asking = false;  // the command must follow ASKING (a slot being migrated)
    };
    Address nodeFor(int slot);
    bool refreshSlots(std::string& error);
    std::unique_ptr<RedisConnection> acquire(const Address& address, std::string& error);
    void release(std::unique_ptr<RedisConnection> connection);

    RedisOptions options_;
    std::shared_mutex slotsMutex_;
    std::vector<Address> slotNodes_;  // per slot, the primary serving it; empty before the first map
    std::mutex refreshMutex_;
    std::chrono::steady_clock::time_point lastRefresh_{};
    std::mutex poolMutex_;
    std::map<std::string, std::vector<std::unique_ptr<RedisConnection>>> idle_;
    std::atomic<long> redirects_{0};
};

}  // namespace zh::server
