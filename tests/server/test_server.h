/*
 * Lets a test start a real HTTP server and talk to it as a client would. The constructor finds the
 * Redis nodes through testRedis, binds the port and runs the serving loop on its own thread, while
 * requests go out from the calling thread. HTTP answers come back as Reply values, so a test can
 * check refusals as easily as successes. Redis can also be read directly, through the same client
 * object that the server was given.
 */
#pragma once
// A server copy inside the test process, on a free loopback port, in front of the test Redis
// (plain or cluster) with a key prefix of its own, so tests running side by side never meet.
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "server/config.h"
#include "server/http_server.h"
#include "server/redis_client.h"
#include "server/tokens.h"

namespace zh::server::test {

enum class Backend { single, cluster };

inline std::string backendName(Backend b) { return b == Backend::single ? "Single" : "Cluster"; }
// GoogleTest finds this overload by argument-dependent lookup and prints the name instead of raw
// bytes.
inline void PrintTo(Backend b, std::ostream* out) { *out << backendName(b); }

// The test Redis of the fixture, as RedisOptions.
inline RedisOptions testRedis(Backend backend) {
    const char* dir = std::getenv("ZH_TEST_REDIS_DIR");
    // With the variable unset the path becomes "/single.address" or "/cluster.address", which the
    // exception below then names.
    std::string file = std::string(dir ? dir : "") + (backend == Backend::single ? "/single.address" : "/cluster.address");
    std::ifstream in(file);
    std::string line;
    // A file that cannot be opened leaves the line empty, so no node is parsed and the check below
    // throws.
    std::getline(in, line);
    RedisOptions options;
    options.cluster = backend == Backend::cluster;
    std::stringstream parts(line);
    // Parts that do not parse as an address are dropped; one good node is enough to go on.
    for (std::string part; std::getline(parts, part, ',');)
        if (auto a = Address::parse(part)) options.nodes.push_back(*a);
    if (options.nodes.empty()) throw std::runtime_error("no test Redis in " + file + " (the redis fixture starts it)");
    return options;
}

struct Reply {
    int status = 0;
    nlohmann::json body;
};

struct Player {
    std::string id, token;
};

class TestServer {
public:
    // `port` 0: any free port; `prefix` empty: a new one. Both given: a server restarted in place.
    explicit TestServer(Backend backend, ServerConfig tweaks = {}, int port = 0, std::string prefix = "")
        : config_(std::move(tweaks)) {
        // The assignments from here to the thread count overwrite whatever `tweaks` held in those
        // fields; its other settings are kept.
        config_.redis = testRedis(backend);
        config_.redis.retryFor = std::chrono::milliseconds(3000);
        config_.listenHost = "127.0.0.1";
        config_.listenPort = port;
        config_.keyPrefix = prefix.empty() ? "t" + randomHex(6) : prefix;
        config_.threads = 4;
        redis_ = std::make_unique<RedisClient>(config_.redis);
        http_ = std::make_unique<HttpServer>(config_, *redis_);
        // Binding comes before the thread starts, so the real port is known for the client even
        // when 0 was asked for.
        port_ = http_->bind();
        if (port_ <= 0) throw std::runtime_error("the test server cannot bind");
        thread_ = std::thread([this] { http_->serve(); });
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
    }
    ~TestServer() {
        // Stopping must come first: join waits until serve() returns.
        http_->stop();
        thread_.join();
    }

    Reply post(const std::string& path, const std::string& body, const std::string& token = "",
               const std::string& type = "application/json") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return reply(client_->Post(path.c_str(), headers, body, type.c_str()));
    }
    Reply post(const std::string& path, const nlohmann::json& body, const std::string& token = "") {
        return post(path, body.dump(), token);
    }
    Reply get(const std::string& path) { return reply(client_->Get(path.c_str())); }

    Player registerPlayer(const std::string& name = "") {
        // Without a name the body is {}, not an empty "name" field.
        Reply r = post("/v1/players", name.empty() ? nlohmann::json::object() : nlohmann::json{{"name", name}});
        if (r.status != 201) throw std::runtime_error("register failed: " + r.body.dump());
        return {r.body["player"], r.body["token"]};
    }
    // `score` is raw JSON, so a test can also send a string or null.
    Reply submit(const Player& p, const std::string& board, nlohmann::json score, const std::string& key) {
        return post("/v1/boards/" + board + "/scores", nlohmann::json{{"player", p.id}, {"score", score}, {"key", key}}, p.token);
    }

    RedisClient& redis() { return *redis_; }
    const ServerConfig& config() const { return config_; }
    Keys keys() const { return Keys{config_.keyPrefix}; }
    int port() const { return port_; }

    // One Redis command on the node of `key`, for looking at what the server stored.
    RedisReply redisCommand(const std::string& key, Command command) {
        // A batch of one command, so the front reply is its answer.
        RedisResult r = redis_->run(key, {std::move(command)});
        if (!r.ok) throw std::runtime_error("redis: " + r.error);
        return r.replies.front();
    }

private:
    static Reply reply(const httplib::Result& result) {
        // Status 0 with a null body means no HTTP response arrived.
        if (!result) return {0, nullptr};
        // With exceptions off, a body that is not JSON becomes a discarded value and the status is
        // still returned.
        return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
    }
    ServerConfig config_;
    // Declared before http_, so it is destroyed after the server built on it.
    std::unique_ptr<RedisClient> redis_;
    std::unique_ptr<HttpServer> http_;
    int port_ = 0;
    std::thread thread_;
    std::unique_ptr<httplib::Client> client_;
};

}  // namespace zh::server::test
