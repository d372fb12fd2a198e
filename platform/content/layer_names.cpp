/*
 * Keeps the table that links layer names to numbers and builds masks from it. load reads the file
 * and hands its text to parse, which reports problems through its return value and `error` instead
 * of throwing ContentError. The lookups search the table that the last successful parse stored.
 */
#include "platform/content/layer_names.h"

#include <fmt/format.h>

#include "platform/content/load_error.h"
#include "platform/content/strict_json.h"
#include "platform/content/text_file.h"

namespace zh {

bool LayerNames::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!content::readTextFile(file, text, error)) return false;
    return parse(text, file.string(), error);
}

bool LayerNames::parse(std::string_view text, const std::string& fileName, std::string& error) {
    nlohmann::json doc;
    content::JsonProblem problem;
    if (!content::parseStrictJson(text, doc, problem)) {
        error = fileName + ": " + problem.message;
        return false;
    }
    auto refuse = [&](std::string message) {
        error = fileName + ": " + message;
        return false;
    };
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("layers"))
        return refuse("expected an object with the one key \"layers\"");
    const auto& list = doc["layers"];
    if (!list.is_array() || list.size() != count)
        return refuse(fmt::format("\"layers\" must list exactly {} names", count));
    // Filled and checked apart from names_, so a refused file leaves the earlier table untouched.
    std::array<std::string, count> names;
    for (int i = 0; i < count; ++i) {
        const auto& entry = list[static_cast<std::size_t>(i)];
        if (!entry.is_string() || entry.get_ref<const std::string&>().empty())
            return refuse(fmt::format("layer {}: expected a non-empty name, found {}", i, content::kindName(entry)));
        names[static_cast<std::size_t>(i)] = entry.get<std::string>();
        // Duplicates must be refused because indexOf returns the first match, which would leave
        // the later layer out of reach by name.
        for (int j = 0; j < i; ++j)
            if (names[static_cast<std::size_t>(j)] == names[static_cast<std::size_t>(i)])
                return refuse(fmt::format("layer {}: the name '{}' is already layer {}", i, names[i], j));
    }
    names_ = std::move(names);
    return true;
}

std::optional<int> LayerNames::indexOf(std::string_view name) const {
    // Until a parse succeeds the entries are empty; skipping them keeps an empty name from
    // matching layer 0.
    for (int i = 0; i < count; ++i)
        if (!names_[static_cast<std::size_t>(i)].empty() && names_[static_cast<std::size_t>(i)] == name) return i;
    return std::nullopt;
}

// Returns a reference into the table, so a later successful parse changes the text behind it.
const std::string& LayerNames::name(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < count ? names_[static_cast<std::size_t>(layer)] : none;
}

std::optional<LayerMask> LayerNames::mask(std::initializer_list<std::string_view> names) const {
    LayerMask result;
    for (std::string_view n : names) {
        auto layer = indexOf(n);
        // One unknown name voids the whole result, so a caller cannot mistake a partial mask for
        // the one it asked for.
        if (!layer) return std::nullopt;
        result.bits |= 1u << *layer;
    }
    return result;
}

}  // namespace zh
