#include <charconv>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/services/online_services.h"

namespace zh {

namespace {
using Args = std::vector<std::string>;
using Result = std::optional<std::string>;

// Whether one analytics line names `event` and, when asked, holds `name` = `value` among its values.
bool lineMatches(const std::string& line, const Args& a) {
    nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
    if (!entry.is_object() || entry.value("event", std::string()) != a[0]) return false;
    if (a.size() < 3) return true;
    auto values = entry.find("values");
    if (values == entry.end() || !values->is_object()) return false;
    auto v = values->find(a[1]);
    return v != values->end() && v->is_number_integer() && v->get<std::int64_t>() == argInt(a[2]);
}

// Reads the file the service wrote, as a developer would: what reached the disk is what counts.
// The local services keep their files with the online ones too, which wrap them.
LocalAnalyticsService* localAnalytics(Engine& engine) {
    if (auto* online = dynamic_cast<OnlineAnalyticsService*>(engine.analytics())) return &online->local();
    return dynamic_cast<LocalAnalyticsService*>(engine.analytics());
}

LocalLeaderboardService* localLeaderboards(Engine& engine) {
    if (auto* online = dynamic_cast<OnlineLeaderboardService*>(engine.leaderboards())) return &online->local();
    return dynamic_cast<LocalLeaderboardService*>(engine.leaderboards());
}

Result expectAnalytics(ScriptContext& c, const Args& a) {
    auto* service = localAnalytics(c.engine);
    if (!service) return std::string("the game runs without the local analytics service, whose file this reads");
    if (a.size() == 2) return std::string("give both the value's name and the value, or neither");
    std::ifstream in(service->path());
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        ++lines;
        if (lineMatches(line, a)) return std::nullopt;
    }
    std::string wanted = a.size() > 2 ? fmt::format("\"{}\" with {} = {}", a[0], a[1], a[2]) : "\"" + a[0] + "\"";
    return fmt::format("expected an event {} in {}, found none among its {} lines", wanted,
                       service->path().filename().string(), lines);
}

Result expectLeaderboard(ScriptContext& c, const Args& a) {
    auto* service = localLeaderboards(c.engine);
    if (!service) return std::string("the game runs without the local leaderboard service, whose file this reads");
    std::optional<std::int64_t> best = service->best(a[0]);
    // "any": the board holds a score, whatever it is (a run's time in hundredths varies with its plan).
    if (a[1] == "any") {
        if (best) return std::nullopt;
        return fmt::format("expected board \"{}\" to hold a score, found none", a[0]);
    }
    std::int64_t wanted = 0;
    auto [end, error] = std::from_chars(a[1].data(), a[1].data() + a[1].size(), wanted);
    if (error != std::errc() || end != a[1].data() + a[1].size())
        return fmt::format("expected a whole-number score or \"any\", found \"{}\"", a[1]);
    if (best && *best == wanted) return std::nullopt;
    if (!best) return fmt::format("expected board \"{}\" to hold {}, found no score", a[0], a[1]);
    return fmt::format("expected the best score of board \"{}\" to be {}, found {} ({} submitted)", a[0], a[1], *best,
                       service->submissionCount(a[0]));
}
// Waits, in real time and at most the given seconds, until the online services have delivered
// everything the game handed them (the frame loop stands still meanwhile).
Result waitOnline(ScriptContext& c, const Args& a) {
    auto* online = dynamic_cast<OnlineLeaderboardService*>(c.engine.leaderboards());
    if (!online) return std::string("the game runs without the online services (--services URL)");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(argInt(a[0]));
    while (online->client().waiting() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (online->client().waiting() == 0) return std::nullopt;
    return fmt::format("{} scores and events still wait for the server after {} s", online->client().waiting(), a[0]);
}
}  // namespace

void addServiceVerbs(ScriptRunner& r) {
    r.addVerb("expect analytics", "text ?word ?int", expectAnalytics);
    r.addVerb("expect leaderboard", "text word", expectLeaderboard);
    r.addVerb("wait online", "int", waitOnline);
}

}  // namespace zh
