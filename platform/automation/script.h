#pragma once
// A test script: one verb per line with its arguments; '#' starts a comment; "quoted text" is one
// argument.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zh {

struct ScriptLine {
    int number = 0;  // 1-based line in the file
    std::string verb;
    std::vector<std::string> args;
};

struct ScriptError {
    int line = 0;
    std::string message;
};

// Scripts longer than this are refused unread; the longest real script is a few kilobytes.
constexpr std::size_t maxScriptBytes = 4u << 20;

// Splits a script into lines of words. Fails on an unterminated quote.
std::vector<ScriptLine> parseScript(std::string_view text, std::optional<ScriptError>& error);

}  // namespace zh
