#pragma once
// What each endpoint does, apart from HTTP itself: every request is checked in full before anything
// is written, and a refused one gets a 4xx status with {"error": reason} and changes nothing but
// the rate counters. The server keeps no state of its own; everything lives in Redis.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "server/config.h"
#include "server/keys.h"
#include "server/redis_client.h"

namespace zh::server {

struct ApiRequest {
    std::string body;
    std::string contentType;
    std::string authorization;               // "Bearer <token>"
    std::string remoteAddress;
    std::map<std::string, std::string> query;
};

struct ApiResponse {
    int status = 200;
    nlohmann::json body = nlohmann::json::object();
    int retryAfterSeconds = 0;  // for 429
};

class Api {
public:
    Api(const ServerConfig& config, RedisClient& redis);

    ApiResponse health();
    ApiResponse registerPlayer(const ApiRequest& request);                            // POST /v1/players
    ApiResponse submitScore(const ApiRequest& request, const std::string& board);     // POST /v1/boards/B/scores
    ApiResponse top(const ApiRequest& request, const std::string& board);             // GET /v1/boards/B/top
    ApiResponse rank(const ApiRequest& request, const std::string& board, const std::string& player);
    ApiResponse events(const ApiRequest& request);                                    // POST /v1/events

private:
    struct Refusal;
    ApiResponse limitAddress(const ApiRequest& request);  // status 200 when within the limit
    ApiResponse authorise(const ApiRequest& request, const std::string& player, std::string& name);
    nlohmann::json entries(const std::string& board, const RedisReply& range, long long firstRank, ApiResponse& failure);

    const ServerConfig& config_;
    RedisClient& redis_;
    Keys keys_;
};

}  // namespace zh::server
