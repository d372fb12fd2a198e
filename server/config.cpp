/*
 * Fills a ServerConfig from the command line and the environment in two stages. CLI11 first parses
 * the flags, applies the numeric ranges and writes most values straight into the struct; the
 * addresses and the two Redis durations go through locals and are converted and cross-checked
 * afterwards. An empty return means the process may start, while a number is the exit code to end
 * with. On such a return the struct may already be partly overwritten.
 */
#include "server/config.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace zh::server {

namespace {

bool parseAddressList(const std::string& text, std::vector<Address>& out, std::string& bad) {
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');) {
        if (part.empty()) continue;
        std::optional<Address> address = Address::parse(part);
        if (!address) {
            bad = part;
            return false;
        }
        out.push_back(*address);
    }
    // A list of nothing but commas also fails, and then `bad` stays as the caller passed it.
    return !out.empty();
}

}  // namespace

std::optional<int> parseServerConfig(int argc, char** argv, ServerConfig& config) {
    CLI::App cli{"zonehop-server: the game's online leaderboards and analytics, stored in Redis"};
    std::string listen = "127.0.0.1:8080", redis, cluster;
    long long timeoutMs = config.redis.timeout.count(), retryMs = config.redis.retryFor.count();
    cli.add_option("--listen", listen, "Address to serve HTTP on, host:port (port 0: any free port)")
        ->envname("ZH_SERVER_LISTEN")->capture_default_str();
    cli.add_option("--redis", redis, "The one Redis, host:port (default 127.0.0.1:6379)")->envname("ZH_REDIS");
    cli.add_option("--redis-cluster", cluster, "Seed nodes of a Redis Cluster, host:port,host:port,...")
        ->envname("ZH_REDIS_CLUSTER");
    cli.add_option("--redis-timeout-ms", timeoutMs, "Connect, read and write timeout towards Redis")
        ->envname("ZH_REDIS_TIMEOUT_MS")->check(CLI::Range(10LL, 60000LL))->capture_default_str();
    cli.add_option("--redis-retry-ms", retryMs, "How long one request keeps retrying through Redis faults")
        ->envname("ZH_REDIS_RETRY_MS")->check(CLI::Range(0LL, 60000LL))->capture_default_str();
    cli.add_option("--wait-replicas", config.redis.waitReplicas,
                   "Acknowledge writes only once this many replicas have them")
        ->envname("ZH_WAIT_REPLICAS")->check(CLI::Range(0, 16))->capture_default_str();
    cli.add_option("--key-prefix", config.keyPrefix, "First part of every Redis key")
        ->envname("ZH_KEY_PREFIX")->capture_default_str();
    cli.add_option("--threads", config.threads, "Requests served at once")
        ->envname("ZH_SERVER_THREADS")->check(CLI::Range(1, 1024))->capture_default_str();
    cli.add_option("--max-body", config.maxBody, "Largest request body in bytes")
        ->envname("ZH_MAX_BODY")->check(CLI::Range(256, 1 << 24))->capture_default_str();
    cli.add_option("--max-batch", config.maxBatch, "Most events in one batch")
        ->envname("ZH_MAX_BATCH")->check(CLI::Range(1, 10000))->capture_default_str();
    // The upper bound is 1LL << 40 because shifting a plain 32-bit int that far is undefined.
    cli.add_option("--stream-length", config.streamLength, "Events kept in the analytics stream")
        ->envname("ZH_STREAM_LENGTH")->check(CLI::Range(1LL, 1LL << 40))->capture_default_str();
    cli.add_option("--player-requests", config.playerRequests, "Requests per player per rate window")
        ->envname("ZH_PLAYER_REQUESTS")->check(CLI::Range(1, 1 << 30))->capture_default_str();
    cli.add_option("--address-requests", config.addressRequests, "Requests per address per rate window")
        ->envname("ZH_ADDRESS_REQUESTS")->check(CLI::Range(1, 1 << 30))->capture_default_str();
    cli.add_option("--rate-window", config.rateWindowSeconds, "Seconds of one rate window")
        ->envname("ZH_RATE_WINDOW")->check(CLI::Range(1, 86400))->capture_default_str();
    cli.add_flag("--verbose", config.verbose, "Log one line per request")->envname("ZH_VERBOSE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Prints the help or the error and gives its exit code, 0 for --help.
        return cli.exit(e);
    }
    // Port 0 (any free port) is fine for listening, though not as an address to reach.
    const bool anyPort = listen.ends_with(":0");
    std::optional<Address> at = Address::parse(anyPort ? listen.substr(0, listen.size() - 1) + "1" : listen);
    if (at && anyPort) at->port = 0;
    if (!at) {
        std::fprintf(stderr, "--listen: expected host:port, got '%s'\n", listen.c_str());
        return 2;
    }
    config.listenHost = at->host;
    config.listenPort = at->port;
    // Variables count as much as flags here: --redis on the command line with ZH_REDIS_CLUSTER set
    // in the environment is refused.
    if (!redis.empty() && !cluster.empty()) {
        std::fprintf(stderr, "--redis and --redis-cluster exclude each other\n");
        return 2;
    }
    std::string bad;
    config.redis.cluster = !cluster.empty();
    config.redis.nodes.clear();
    if (!parseAddressList(config.redis.cluster ? cluster : (redis.empty() ? "127.0.0.1:6379" : redis),
                          config.redis.nodes, bad)) {
        std::fprintf(stderr, "--redis/--redis-cluster: '%s' is not host:port\n", bad.c_str());
        return 2;
    }
    if (!config.redis.cluster && config.redis.nodes.size() != 1) {
        std::fprintf(stderr, "--redis takes one address; use --redis-cluster for several\n");
        return 2;
    }
    config.redis.timeout = std::chrono::milliseconds(timeoutMs);
    config.redis.retryFor = std::chrono::milliseconds(retryMs);
    return std::nullopt;
}

}  // namespace zh::server
