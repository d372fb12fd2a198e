#pragma once
// Strict reading of one JSON object of a small settings file: each key is asked for by its kind,
// a key of the wrong kind or out of range is an error naming it, and finish() refuses any key that
// nobody asked for. The first problem is kept; later calls then leave their outputs alone.
//
//   StrictObject o(json, "adverts.json");
//   o.text("gameId", account.gameId);
//   o.number("lengthSeconds", placement.lengthSeconds, 0, 600);
//   if (!o.finish()) return fail(o.error());
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zh::content {

class StrictObject {
public:
    // `where` names the object in messages ("adverts.json", "adverts.json: placements[1]").
    StrictObject(const nlohmann::json& object, std::string where);

    // Each reads a required key; with `optional` a missing key leaves `out` as it is.
    StrictObject& text(std::string_view key, std::string& out, bool optional = false);
    StrictObject& boolean(std::string_view key, bool& out, bool optional = false);
    StrictObject& number(std::string_view key, float& out, float min, float max, bool optional = false);
    StrictObject& integer(std::string_view key, int& out, int min, int max, bool optional = false);
    // A nested value of the key, or nullptr (an error unless `optional`) when it is missing.
    const nlohmann::json* value(std::string_view key, bool optional = false);

    bool finish();  // true when nothing was wrong and every key was asked for
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& where() const { return where_; }

private:
    const nlohmann::json* find(std::string_view key, bool optional);
    void fail(std::string_view key, std::string_view what);
    const nlohmann::json& object_;
    std::string where_;
    std::string error_;
    std::set<std::string, std::less<>> asked_;
};

}  // namespace zh::content
