#pragma once
// The HTTP side of one server copy: routes, limits on what a request may send, JSON refusals for
// what HTTP itself refuses (too large, no such route), and one log line per request at --verbose.
#include <atomic>
#include <memory>

#include "server/api.h"
#include "server/config.h"
#include "server/redis_client.h"

namespace httplib {
class Server;
}

namespace zh::server {

class HttpServer {
public:
    HttpServer(const ServerConfig& config, RedisClient& redis);
    ~HttpServer();
    // Binds the listening socket; the port (the chosen one for port 0), or -1 when it cannot bind.
    int bind();
    void serve();  // answers requests until stop(); call after bind()
    // From any thread, once serve() runs or is about to (it waits for serve()'s loop to start).
    void stop();

private:
    const ServerConfig& config_;
    Api api_;
    std::unique_ptr<httplib::Server> http_;
    std::atomic<bool> served_{false};  // serve() returned
};

}  // namespace zh::server
