#include "platform/services/local_analytics_service.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/file_descriptor.h"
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
    return event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + '\n';
}

std::string systemError(const char* doing) { return fmt::format("{}: {}", doing, std::strerror(errno)); }

bool writeAll(int fd, std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = systemError("cannot write");
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A torn tail is what an interrupted write leaves: a last line without its newline. A fragment that
// still parses lost only its newline and gets it back; any other fragment of event size is an
// event that was never acknowledged and is cut off. A longer one is not a torn event (something
// else wrote the file), so it is kept and closed with a newline.
bool repairTornTail(int fd, std::int64_t size, std::string& note, std::string& error) {
    constexpr std::int64_t longestEvent = 64 << 10;
    if (size == 0) return true;
    std::int64_t from = std::max<std::int64_t>(0, size - longestEvent);
    std::string tail(static_cast<std::size_t>(size - from), '\0');
    if (::pread(fd, tail.data(), tail.size(), from) != static_cast<ssize_t>(tail.size())) {
        error = systemError("cannot read its end");
        return false;
    }
    if (tail.back() == '\n') return true;
    std::size_t lastNewline = tail.rfind('\n');
    if (lastNewline == std::string::npos && from > 0) {
        note = "its last line is longer than any event and has no newline; it was closed with one";
        return writeAll(fd, "\n", error);
    }
    std::size_t start = lastNewline == std::string::npos ? 0 : lastNewline + 1;
    std::string_view fragment(tail.data() + start, tail.size() - start);
    if (nlohmann::json::accept(fragment)) {
        note = "its last event had lost its newline; it was given one";
        return writeAll(fd, "\n", error);
    }
    if (::ftruncate(fd, from + static_cast<std::int64_t>(start)) != 0) {
        error = systemError("cannot cut off its torn last line");
        return false;
    }
    note = fmt::format("its last line was torn ({} bytes of an unfinished event); it was cut off", fragment.size());
    return true;
}

}  // namespace

LocalAnalyticsService::LocalAnalyticsService(const std::filesystem::path& dataFolder) : path_(dataFolder / fileName) {}

bool LocalAnalyticsService::append(const std::string& text, std::string& error) {
    // O_NOFOLLOW: a link put in the data folder must not send events to a file elsewhere.
    // O_NONBLOCK: a FIFO in its place must not stall the frame; it is refused below.
    FileDescriptor file{::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644)};
    if (file.fd < 0) {
        error = errno == ELOOP ? "it is a symbolic link, which is not followed" : systemError("cannot open it");
        return false;
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        error = systemError("cannot look at it");
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "it is not a regular file";
        return false;
    }
    std::string note;
    if (!repairTornTail(file.fd, info.st_size, note, error)) return false;
    if (!note.empty()) log().warning(fmt::format("Analytics: {}: {}", path_.string(), note));
    // A line that cannot be written whole (no space, a file-size limit) is taken back whole.
    off_t before = ::lseek(file.fd, 0, SEEK_END);
    if (writeAll(file.fd, text, error)) return true;
    if (before >= 0 && ::ftruncate(file.fd, before) != 0) error += "; the part written stays until the next event";
    return false;
}

void LocalAnalyticsService::event(std::string_view name, const AnalyticsValues& values) {
    // Opened per event: events are rare (a level tried or completed), and nothing is left
    // half-written in a buffer when the game is killed.
    std::string error;
    if (!append(line(name, values), error)) {
        log().warning(fmt::format("Analytics: the event '{}' is lost: {}: {}", name, path_.string(), error));
        return;
    }
    ++written_;
}

}  // namespace zh
