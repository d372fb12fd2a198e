// zonehop-server: the game's online leaderboards and analytics. Stateless: any number of copies
// serve side by side in front of one Redis or a Redis Cluster.
#include <csignal>
#include <cstdio>
#include <thread>

#include "server/config.h"
#include "server/http_server.h"
#include "server/redis_client.h"

int main(int argc, char** argv) {
    using namespace zh::server;
    ServerConfig config;
    if (std::optional<int> exit = parseServerConfig(argc, argv, config)) return *exit;

    // SIGINT and SIGTERM are taken by one thread that stops the server, not by a signal handler.
    sigset_t stopping;
    sigemptyset(&stopping);
    sigaddset(&stopping, SIGINT);
    sigaddset(&stopping, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    RedisClient redis(config.redis);
    HttpServer server(config, redis);
    int port = server.bind();
    if (port < 0) {
        std::fprintf(stderr, "zonehop-server: cannot listen on %s:%d\n", config.listenHost.c_str(), config.listenPort);
        return 1;
    }
    std::printf("zonehop-server listening on %s (%s %s)\n", Address{config.listenHost, port}.text().c_str(),
                config.redis.cluster ? "Redis Cluster via" : "Redis at", config.redis.nodes.front().text().c_str());
    std::fflush(stdout);
    std::thread waiter([&] {
        int signal = 0;
        sigwait(&stopping, &signal);
        server.stop();
    });
    server.serve();
    // serve() also returns when the socket fails; the waiter then needs its signal to end.
    pthread_kill(waiter.native_handle(), SIGTERM);
    waiter.join();
    return 0;
}
