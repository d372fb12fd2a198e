// zonehop-game-client-load: the game's own online client (outbox and worker) making scores while
// the server comes and goes; waits, boundedly, until the outbox is empty and then checks that every
// score is on the server. For the fault experiments of scripts/fault-test.
//   zonehop-game-client-load --url http://127.0.0.1:PORT --data DIR [--scores 200] [--every-ms 20] [--seconds 60]
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/services/online_client.h"
#include "server/boards.h"

int main(int argc, char** argv) {
    CLI::App cli{"zonehop-game-client-load: the game's online client under faults"};
    std::string url, data;
    int scores = 200, everyMs = 20, seconds = 60;
    cli.add_option("--url", url)->required();
    cli.add_option("--data", data, "Folder for the outbox")->required();
    cli.add_option("--scores", scores)->check(CLI::Range(1, 100000));
    cli.add_option("--every-ms", everyMs)->check(CLI::Range(0, 10000));
    cli.add_option("--seconds", seconds, "Bound on waiting for delivery")->check(CLI::Range(1, 600));
    CLI11_PARSE(cli, argc, argv);

    zh::OnlineOptions options;
    options.url = url;
    options.outboxFile = std::filesystem::path(data) / zh::Outbox::fileName;
    options.firstRetry = std::chrono::milliseconds(100);
    options.longestRetry = std::chrono::milliseconds(1000);
    options.timeout = std::chrono::milliseconds(1000);
    std::map<std::string, long> best;  // board -> best score made
    {
        zh::OnlineClient client(options, [](std::string line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        for (int i = 0; i < scores; ++i) {
            std::string board(zh::server::knownBoards[static_cast<std::size_t>(i) % zh::server::knownBoards.size()]);
            long score = 100000 - i;  // each better than the last of its board
            client.submitScore(board, score);
            best[board] = score;
            std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
        }
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (client.waiting() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::printf("game client: made=%d acknowledged=%lld waiting=%lld\n", scores,
                    static_cast<long long>(client.acknowledged()), static_cast<long long>(client.waiting()));
    }
    std::string error;
    auto outbox = zh::Outbox::open(options.outboxFile, error);
    std::string player = outbox ? outbox->setting("player").value_or("") : "";
    httplib::Client http(url);
    int found = 0;
    for (const auto& [board, score] : best) {
        auto r = http.Get(("/v1/boards/" + board + "/players/" + player + "?around=0").c_str());
        if (r && r->status == 200 && nlohmann::json::parse(r->body)["best"].get<long>() == score) ++found;
    }
    std::printf("game client: boards=%zu with the last score found=%d\n", best.size(), found);
    return found == static_cast<int>(best.size()) ? 0 : 3;
}
