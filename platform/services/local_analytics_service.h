#pragma once
// The local analytics service: each event (name, named values, time) is appended as one JSON line
// to a file in the data folder, so a test or a developer can read what the game reported.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/services/analytics_service.h"

namespace zh {

class LocalAnalyticsService : public AnalyticsService {
public:
    static constexpr const char* fileName = "analytics.jsonl";  // inside the data folder

    explicit LocalAnalyticsService(const std::filesystem::path& dataFolder);
    const std::filesystem::path& path() const { return path_; }

    // Appends {"event":name,"values":{...},"time":"YYYY-MM-DDTHH:MM:SSZ"} and a newline, after
    // repairing a last line torn by a crash, so every line of the file stays one readable event. An
    // event that cannot be written (no space, a file-size limit, a symbolic link or anything but a
    // regular file in the file's place) is logged and lost; the game does not look at the result.
    void event(std::string_view name, const AnalyticsValues& values = {}) override;
    void beginFrame(float) override {}  // nothing to deliver: an event is written within the call
    long eventsWritten() const { return written_; }  // in this process

private:
    bool append(const std::string& text, std::string& error);
    std::filesystem::path path_;
    long written_ = 0;
};

}  // namespace zh
