#pragma once
// The local analytics service: each event (name, named values, time) is appended as one JSON line
// to a file in the data folder, so a test or a developer can read what the game reported.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zh {

// Named values of one event, in the order they are written.
using AnalyticsValues = std::vector<std::pair<std::string, std::int64_t>>;

class AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";  // inside the data folder

    explicit AnalyticsService(const std::filesystem::path& dataFolder);
    const std::filesystem::path& path() const { return path_; }

    // Appends {"event":name,"values":{...},"time":"YYYY-MM-DDTHH:MM:SSZ"} and a newline. An event
    // that cannot be written is logged and lost; the game does not look at the result.
    void event(std::string_view name, const AnalyticsValues& values = {});
    long eventsWritten() const { return written_; }  // in this process

private:
    std::filesystem::path path_;
    long written_ = 0;
};

}  // namespace zh
