#pragma once
// What one copy of the server is told at start, by flags or by environment variables
// (ZH_SERVER_LISTEN, ZH_REDIS, ZH_REDIS_CLUSTER, ...; a flag wins over its variable).
#include <optional>
#include <string>

#include "server/redis_client.h"

namespace zh::server {

struct ServerConfig {
    std::string listenHost = "127.0.0.1";
    int listenPort = 8080;               // 0: any free port (printed at start)
    RedisOptions redis;                  // one Redis at 127.0.0.1:6379 unless told otherwise
    std::string keyPrefix = "zh";        // first part of every key, to keep deployments apart
    int threads = 16;                    // requests served at once
    std::size_t maxBody = 16 * 1024;     // bytes of one request body
    std::size_t maxBatch = 100;          // events in one batch
    long long streamLength = 100000;     // newest events kept in the stream; older ones drop
    int playerRequests = 120;            // requests one player may make per rate window
    int addressRequests = 1200;          // requests one address may make per rate window
    int rateWindowSeconds = 60;
    int seenSeconds = 7 * 24 * 3600;     // how long a submission's idempotency key is remembered
    bool verbose = false;                // one log line per request
};

// Reads the flags (and the environment); on --help or an error, the exit code to end with.
std::optional<int> parseServerConfig(int argc, char** argv, ServerConfig& config);

}  // namespace zh::server
