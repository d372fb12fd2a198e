#include "server/http_server.h"

#include <fmt/format.h>
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

namespace zh::server {

namespace {

ApiRequest toApiRequest(const httplib::Request& req) {
    ApiRequest r;
    r.body = req.body;
    r.contentType = req.get_header_value("Content-Type");
    r.authorization = req.get_header_value("Authorization");
    r.remoteAddress = req.remote_addr;
    for (const auto& [name, value] : req.params) r.query.emplace(name, value);
    return r;
}

void send(httplib::Response& res, const ApiResponse& api) {
    res.status = api.status;
    if (api.retryAfterSeconds > 0) res.set_header("Retry-After", std::to_string(api.retryAfterSeconds));
    res.set_content(api.body.dump(), "application/json");
}

std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

HttpServer::HttpServer(const ServerConfig& config, RedisClient& redis)
    : config_(config), api_(config, redis), http_(std::make_unique<httplib::Server>()) {
    httplib::Server& s = *http_;
    const int threads = config.threads;
    s.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    // A little headroom, so that the API's own check names the limit in its refusal.
    s.set_payload_max_length(config.maxBody + 1);
    s.set_read_timeout(5, 0);
    s.set_write_timeout(5, 0);
    s.set_keep_alive_timeout(5);
    s.set_keep_alive_max_count(10000);  // a client keeps its connection rather than reconnecting every few requests
    s.set_tcp_nodelay(true);  // answers go out at once, not after a delayed acknowledgement

    s.Get("/health", [this](const httplib::Request&, httplib::Response& res) { send(res, api_.health()); });
    s.Post("/v1/players", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, api_.registerPlayer(toApiRequest(req)));
    });
    s.Post(R"(/v1/boards/([^/]+)/scores)", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, api_.submitScore(toApiRequest(req), req.matches[1]));
    });
    s.Get(R"(/v1/boards/([^/]+)/top)", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, api_.top(toApiRequest(req), req.matches[1]));
    });
    s.Get(R"(/v1/boards/([^/]+)/players/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, api_.rank(toApiRequest(req), req.matches[1], req.matches[2]));
    });
    s.Post("/v1/events", [this](const httplib::Request& req, httplib::Response& res) {
        send(res, api_.events(toApiRequest(req)));
    });

    // What HTTP refuses before a route runs (no such route, a body over the limit) still answers
    // with a JSON reason.
    s.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        if (!res.body.empty()) return;
        std::string reason = res.status == 404   ? "no such endpoint"
                             : res.status == 413 ? "the body is too large"
                             : res.status == 405 ? "method not allowed"
                                                 : "bad request";
        res.set_content(nlohmann::json{{"error", reason}}.dump(), "application/json");
    });
    s.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        res.set_content(R"({"error":"internal error"})", "application/json");
    });
    if (config.verbose) {
        // The path and status only: tokens travel in a header and never reach the log.
        s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
            std::fprintf(stderr, "%s\n",
                         fmt::format("{} {} {} {} {} {}B", utcNow(), req.remote_addr, req.method, req.path, res.status,
                                     res.body.size()).c_str());
        });
    }
}

HttpServer::~HttpServer() = default;

int HttpServer::bind() {
    if (config_.listenPort == 0) return http_->bind_to_any_port(config_.listenHost);
    return http_->bind_to_port(config_.listenHost, config_.listenPort) ? config_.listenPort : -1;
}

void HttpServer::serve() {
    http_->listen_after_bind();
    served_ = true;
}

void HttpServer::stop() {
    // httplib ignores a stop that comes before its loop runs.
    while (!http_->is_running() && !served_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http_->stop();
}

}  // namespace zh::server
