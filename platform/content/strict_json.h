#pragma once
// JSON reading that refuses what nlohmann's default parser lets through quietly: a key given twice
// in one object (the default keeps the last) and nesting deeper than any content file needs.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace zh::content {

// Deeper nesting is refused; the scene format needs about two levels per level of children.
constexpr int maxJsonDepth = 64;

struct JsonProblem {
    std::string message;            // what is wrong, without the file name
    std::vector<std::string> path;  // keys and list indexes from the root to where it is wrong
};

// Parses `text` into `out`. On failure `out` holds what was read before the problem (enough to
// name the place in a message) and `problem` says what and where.
bool parseStrictJson(std::string_view text, nlohmann::json& out, JsonProblem& problem);

}  // namespace zh::content
