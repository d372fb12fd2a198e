// zonehop-load: simulated players against one or more zonehop-server copies, bounded in requests
// and in time, on loopback. Prints requests per second and latency percentiles, or (with
// --ledger) what was made, acknowledged and found afterwards, for the fault experiments.
//   zonehop-load --targets 127.0.0.1:8080[,...] [--players 64] [--threads 8] [--requests 20000]
//                [--seconds 20] [--reads 30] [--ledger]
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <thread>

#include "server/boards.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// What registration returned: the id goes into paths and bodies, the token into the Authorization
// header.
struct Player {
    std::string id, token;
};

// One score as sent. `player` is an index into main's `players`, not the server's id.
struct Submission {
    int player;
    std::string board;
    int score;
    std::string key;
    bool acknowledged = false;
};

// Each worker gathers its own results and merges them here once, under the mutex, so that locking
// does not disturb the timings. After the join main reads it without the lock.
struct Totals {
    std::mutex mutex;
    std::vector<double> latenciesMs;
    std::map<int, long> statuses;  // 0: no answer
    std::vector<Submission> ledger;
};

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        if (!part.empty()) out.push_back(part);
    return out;
}

// Reorders `v` rather than sorting it fully, which is enough to place one rank. Four values at p =
// 0.50 give index 2, the third smallest; p = 1 would give index 4, which the minimum brings back
// to 3.
double percentile(std::vector<double>& v, double p) {
    if (v.empty()) return 0;
    std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(i), v.end());
    return v[i];
}

// The short timeouts keep a dead or stalled copy from holding a worker for long: the call comes
// back without a result and is counted as status 0.
std::unique_ptr<httplib::Client> clientFor(const std::string& target) {
    auto c = std::make_unique<httplib::Client>("http://" + target);
    c->set_connection_timeout(1, 0);
    c->set_read_timeout(3, 0);
    c->set_keep_alive(true);
    c->set_tcp_nodelay(true);
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"zonehop-load: simulated players against zonehop-server"};
    std::string targetList;
    int playerCount = 64, threads = 8, seconds = 20, readPercent = 30;
    long requests = 20000;
    bool ledgerMode = false;
    cli.add_option("--targets", targetList, "Server copies, host:port,host:port")->required();
    cli.add_option("--players", playerCount)->check(CLI::Range(1, 100000));
    cli.add_option("--threads", threads)->check(CLI::Range(1, 256));
    cli.add_option("--requests", requests)->check(CLI::Range(1L, 10000000L));
    cli.add_option("--seconds", seconds, "Bound on the run's time")->check(CLI::Range(1, 600));
    cli.add_option("--reads", readPercent, "Percent of requests that read a board")->check(CLI::Range(0, 100));
    cli.add_flag("--ledger", ledgerMode, "Submissions only, each retried under its key until acknowledged; then check them");
    CLI11_PARSE(cli, argc, argv);
    const std::vector<std::string> targets = split(targetList);

    // Players first, not counted.
    std::vector<Player> players;
    {
        auto c = clientFor(targets.front());
        for (int i = 0; i < playerCount; ++i) {
            std::string reply;
            // `reply` stays empty until a 201 arrives, so a server still starting gets 50 tries
            // with 100 ms between them.
            for (int attempt = 0; attempt < 50 && reply.empty(); ++attempt) {
                auto r = c->Post("/v1/players", json{{"name", "Load " + std::to_string(i)}}.dump(), "application/json");
                if (r && r->status == 201) reply = r->body;
                else std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (reply.empty()) {
                std::fprintf(stderr, "cannot register players at %s\n", targets.front().c_str());
                return 1;
            }
            json body = json::parse(reply);
            players.push_back({body["player"], body["token"]});
        }
    }

    Totals totals;
    std::atomic<long> issued{0};
    const Clock::time_point start = Clock::now(), deadline = start + std::chrono::seconds(seconds);
    auto worker = [&](int index) {
        // A fixed seed per worker, 17 for the first and 7936 for the second, makes its sequence of
        // random numbers the same on every run.
        std::mt19937 random(static_cast<unsigned>(index) * 7919u + 17u);
        std::vector<std::unique_ptr<httplib::Client>> clients;
        for (const std::string& t : targets) clients.push_back(clientFor(t));
        std::vector<double> latencies;
        std::map<int, long> statuses;
        std::vector<Submission> ledger;
        long serial = 0;
        auto timed = [&](auto&& call) {
            Clock::time_point t0 = Clock::now();
            // Takes the copies in turn, by `serial`. With two targets a retry therefore goes to
            // the other copy, which is how a submission gets past one that is down.
            httplib::Result r = call(*clients[static_cast<std::size_t>(serial++) % clients.size()]);
            latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            int status = r ? r->status : 0;
            ++statuses[status];
            return status;
        };
        // fetch_add hands out the numbers from 0 across all workers, so at most `requests` turns
        // are taken in total. Retries within a turn do not draw on this budget.
        while (Clock::now() < deadline && issued.fetch_add(1) < requests) {
            int p = static_cast<int>(random() % players.size());
            std::string board(zh::server::knownBoards[random() % zh::server::knownBoards.size()]);
            if (!ledgerMode && static_cast<int>(random() % 100) < readPercent) {
                bool top = random() % 2 == 0;
                std::string path = top ? "/v1/boards/" + board + "/top?count=10"
                                       : "/v1/boards/" + board + "/players/" + players[static_cast<std::size_t>(p)].id;
                timed([&](httplib::Client& c) { return c.Get(path.c_str()); });
                continue;
            }
            // Scores run from 100 to 600099, inside minScore and maxScore. `serial` grows with
            // each call sent, reads included, and the worker index comes first, so a key such as
            // "w2-5" occurs once in a run.
            Submission s{p, board, 100 + static_cast<int>(random() % 600000),
                         "w" + std::to_string(index) + "-" + std::to_string(serial)};
            const Player& who = players[static_cast<std::size_t>(p)];
            std::string body = json{{"player", who.id}, {"score", s.score}, {"key", s.key}}.dump();
            httplib::Headers auth{{"Authorization", "Bearer " + who.token}};
            std::string path = "/v1/boards/" + board + "/scores";
            // The game's way: the same submission, under the same key, until it is acknowledged.
            do {
                int status = timed([&](httplib::Client& c) { return c.Post(path.c_str(), auth, body, "application/json"); });
                s.acknowledged = status == 200;
                // Without --ledger a submission gets one try, whatever the answer.
                if (!ledgerMode || s.acknowledged) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            } while (Clock::now() < deadline + std::chrono::seconds(10));
            if (ledgerMode) ledger.push_back(s);
        }
        std::lock_guard lock(totals.mutex);
        totals.latenciesMs.insert(totals.latenciesMs.end(), latencies.begin(), latencies.end());
        for (auto [status, n] : statuses) totals.statuses[status] += n;
        totals.ledger.insert(totals.ledger.end(), ledger.begin(), ledger.end());
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(worker, i);
    for (auto& t : pool) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    // `all` counts calls, retries included, so in ledger mode it can exceed --requests. A 200
    // alone counts as ok.
    long ok = 0, all = 0;
    std::string breakdown;
    for (auto [status, n] : totals.statuses) {
        all += n;
        if (status == 200) ok += n;
        breakdown += " " + (status ? std::to_string(status) : std::string("none")) + ":" + std::to_string(n);
    }
    std::printf("copies=%zu threads=%d players=%d requests=%ld ok=%ld seconds=%.1f req/s=%.0f p50=%.2fms p99=%.2fms statuses:%s\n",
                targets.size(), threads, playerCount, all, ok, elapsed, static_cast<double>(all) / elapsed,
                percentile(totals.latenciesMs, 0.50), percentile(totals.latenciesMs, 0.99), breakdown.c_str());
    if (!ledgerMode) return 0;

    // Found: the board holds, for the player, a time no worse than the acknowledged one.
    auto c = clientFor(targets.front());
    long made = static_cast<long>(totals.ledger.size()), acknowledged = 0, found = 0, lost = 0;
    // The best time per player and board, fetched once however many submissions share the pair. An
    // empty value means the server had none or never gave a usable answer.
    std::map<std::pair<int, std::string>, std::optional<long>> stored;
    for (const Submission& s : totals.ledger) {
        if (!s.acknowledged) continue;
        ++acknowledged;
        auto key = std::make_pair(s.player, s.board);
        if (!stored.count(key)) {
            std::optional<long> best;
            for (int attempt = 0; attempt < 50; ++attempt) {
                auto r = c->Get(("/v1/boards/" + s.board + "/players/" + players[static_cast<std::size_t>(s.player)].id + "?around=0").c_str());
                if (r && r->status == 200) best = json::parse(r->body)["best"].get<long>();
                // A 404 is a definite answer too and ends the tries; anything else is asked again,
                // up to 50 times.
                if (r && (r->status == 200 || r->status == 404)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            stored[key] = best;
        }
        // The board keeps only the best time, so an acknowledged score counts as found when an
        // equal or lower one is stored. With 500 and 700 acknowledged, a stored 500 accounts for
        // both, while a stored 700 means the 500 was lost.
        if (stored[key] && *stored[key] <= s.score) ++found;
        else ++lost;
    }
    std::printf("ledger: made=%ld acknowledged=%ld found=%ld lost=%ld\n", made, acknowledged, found, lost);
    // 3 marks lost scores, apart from the 1 of a failed registration, so a calling script can tell
    // them apart.
    return lost == 0 ? 0 : 3;
}
