#include "platform/services/local_analytics_service.h"

#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/log.h"

namespace zh {

namespace {

std::string utcNow() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string line(std::string_view name, const AnalyticsValues& values) {
    nlohmann::ordered_json event;
    event["event"] = name;
    auto& fields = event["values"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) fields[key] = value;
    event["time"] = utcNow();
    // Text that is not UTF-8 is written with replacement characters rather than throwing.
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataFolder) : path_(dataFolder / fileName) {}

void LocalAnalyticsService::event(std::string_view name, const AnalyticsValues& values) {
    // Opened per event: events are rare (a level tried or completed), and nothing is left
    // half-written in a buffer when the game is killed.
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    out << line(name, values) << '\n';
    out.flush();
    if (!out) {
        log().warning(fmt::format("Analytics: the event '{}' is lost: cannot write {}", name, path_.string()));
        return;
    }
    ++written_;
}

}  // namespace zh
