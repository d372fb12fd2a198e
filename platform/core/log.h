#pragma once
// The debug log: info, warning and error lines to standard error, and a bounded history that the
// headless runner's `expect log` and the tests read back. Lines may come from any thread (the
// session starts beside the window's opening).
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>

namespace zh {

enum class LogLevel { info, warning, error };

class Log {
public:
    void info(std::string_view text);     // an ordinary diagnostic line
    void warning(std::string_view text);  // something the player may notice
    void error(std::string_view text);    // something that did not work

    bool contains(std::string_view text) const;  // any kept line holds this text
    const std::deque<std::string>& lines() const { return lines_; }  // read while no other thread writes
    void clear();
    void setEcho(bool echo) {  // also print to standard error (default on)
        std::lock_guard lock(mutex_);
        echo_ = echo;
    }
    void setVerbose(bool verbose) {  // print info lines too (default off)
        std::lock_guard lock(mutex_);
        verbose_ = verbose;
    }

private:
    void write(LogLevel level, std::string_view text);
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    bool echo_ = true;
    bool verbose_ = false;
    static constexpr std::size_t kept = 4096;
};

Log& log();  // the process's one debug log

}  // namespace zh
