#pragma once
// The debug log: info, warning and error lines to standard error, and a bounded history that the
// headless runner's `expect log` and the tests read back.
#include <cstddef>
#include <deque>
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
    const std::deque<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }
    void setEcho(bool echo) { echo_ = echo; }     // also print to standard error (default on)
    void setVerbose(bool verbose) { verbose_ = verbose; }  // print info lines too (default off)

private:
    void write(LogLevel level, std::string_view text);
    std::deque<std::string> lines_;
    bool echo_ = true;
    bool verbose_ = false;
    static constexpr std::size_t kept = 4096;
};

Log& log();  // the process's one debug log

}  // namespace zh
