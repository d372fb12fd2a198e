#include <fstream>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"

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
Result expectAnalytics(ScriptContext& c, const Args& a) {
    auto* service = dynamic_cast<LocalAnalyticsService*>(c.engine.analytics());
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
    auto* service = dynamic_cast<LocalLeaderboardService*>(c.engine.leaderboards());
    if (!service) return std::string("the game runs without the local leaderboard service, whose file this reads");
    std::optional<std::int64_t> best = service->best(a[0]);
    if (best && *best == argInt(a[1])) return std::nullopt;
    if (!best) return fmt::format("expected board \"{}\" to hold {}, found no score", a[0], a[1]);
    return fmt::format("expected the best score of board \"{}\" to be {}, found {} ({} submitted)", a[0], a[1], *best,
                       service->submissionCount(a[0]));
}
}  // namespace

void addServiceVerbs(ScriptRunner& r) {
    r.addVerb("expect analytics", "text ?word ?int", expectAnalytics);
    r.addVerb("expect leaderboard", "text int", expectLeaderboard);
}

}  // namespace zh
