/*
 * Prefixes each line by its level, then under one mutex prints it if the echo settings allow and
 * appends it to a bounded history.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace zh {

Log& log() {
    static Log instance;
    return instance;
}

void Log::info(std::string_view text) { write(LogLevel::info, text); }
void Log::warning(std::string_view text) { write(LogLevel::warning, text); }
void Log::error(std::string_view text) { write(LogLevel::error, text); }

bool Log::contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void Log::write(LogLevel level, std::string_view text) {
    // Indexed by the enum's value, so the order must match LogLevel: info, warning, error.
    static constexpr const char* prefix[] = {"", "warning: ", "error: "};
    std::string line = prefix[static_cast<int>(level)];
    line += text;
    std::lock_guard lock(mutex_);
    if (echo_ && (verbose_ || level != LogLevel::info)) std::fprintf(stderr, "%s\n", line.c_str());
    lines_.push_back(std::move(line));
    // One line came in, so dropping one holds the history at 4096.
    if (lines_.size() > kept) lines_.pop_front();
}

}  // namespace zh
