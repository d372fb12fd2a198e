#include "platform/content/strict_json.h"

#include <deque>

#include <fmt/format.h>

namespace zh::content {

namespace {

using json = nlohmann::json;

// Builds the document itself, so it sees every key as it arrives and can refuse a repeated one
// while the containers being filled are still at hand.
class StrictBuilder final : public nlohmann::json_sax<json> {
public:
    StrictBuilder(json& root, JsonProblem& problem) : root_(root), problem_(problem) {}

    bool null() override { return put(json(nullptr)); }
    bool boolean(bool v) override { return put(json(v)); }
    bool number_integer(number_integer_t v) override { return put(json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return put(json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return put(json(v)); }
    bool string(string_t& v) override { return put(json(std::move(v))); }
    bool binary(binary_t&) override { return refuse("binary values are not JSON text"); }
    bool start_object(std::size_t) override { return open(json::object()); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& name) override {
        if (open_.back()->contains(name)) {
            // The open object's own last key is a sibling of the repeated one, not on its path.
            problem_.path = currentPath(open_.size() - 1);
            problem_.path.push_back(name);
            return refuse(fmt::format("duplicate key '{}'", name));
        }
        keys_.back() = std::move(name);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        // nlohmann prefixes its messages with an id such as "[json.exception.parse_error.101] ".
        std::string_view text = e.what();
        if (auto end = text.find("] "); text.starts_with("[json.exception") && end != text.npos)
            text.remove_prefix(end + 2);
        // The innermost open container; its last key may be a finished sibling of the fault.
        problem_.path = currentPath(open_.empty() ? 0 : open_.size() - 1);
        return refuse(fmt::format("malformed JSON: {}", text));
    }

private:
    // Where the next value goes: the root, the end of the open list or the open object's key.
    json* slot() {
        if (open_.empty()) return &root_;
        json& top = *open_.back();
        if (top.is_array()) {
            top.push_back(nullptr);
            return &top.back();
        }
        return &top[keys_.back()];
    }
    bool put(json value) {
        *slot() = std::move(value);
        return true;
    }
    bool open(json container) {
        json* place = slot();
        if (static_cast<int>(open_.size()) >= maxJsonDepth) {
            problem_.path = currentPath(open_.size());
            return refuse(fmt::format("nested deeper than {} levels", maxJsonDepth));
        }
        *place = std::move(container);
        open_.push_back(place);
        keys_.emplace_back();
        return true;
    }
    bool close() {
        open_.pop_back();
        keys_.pop_back();
        return true;
    }
    // The keys and indexes that lead through the first `levels` open containers.
    std::vector<std::string> currentPath(std::size_t levels) const {
        std::vector<std::string> path;
        for (std::size_t i = 0; i < levels && i < open_.size(); ++i) {
            const json& level = *open_[i];
            if (level.is_array()) {
                if (!level.empty()) path.push_back(std::to_string(level.size() - 1));
            } else if (!keys_[i].empty() || level.contains(keys_[i])) {
                path.push_back(keys_[i]);
            }
        }
        return path;
    }
    bool refuse(std::string message) {
        if (problem_.message.empty()) problem_.message = std::move(message);
        return false;
    }

    json& root_;
    JsonProblem& problem_;
    std::vector<json*> open_;  // stable: a child's address does not move while it is open
    std::vector<std::string> keys_;
};

}  // namespace

bool parseStrictJson(std::string_view text, nlohmann::json& out, JsonProblem& problem) {
    out = nullptr;
    problem = {};
    StrictBuilder builder(out, problem);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (!ok && problem.message.empty()) problem.message = "malformed JSON";
    return ok;
}

}  // namespace zh::content
