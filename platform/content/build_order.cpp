/*
 * Turns the text of a build order file into a list of scene entries, or into one message that says
 * what is wrong and where. The document is parsed and its outer shape and length are checked
 * first; then each entry is read on its own and compared with the names and files seen before it.
 * The first problem ends the parse, and the caller's list is replaced only when every entry has
 * passed.
 */
#include "platform/content/build_order.h"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "platform/content/load_error.h"
#include "platform/content/strict_json.h"

namespace zh::content {

// Five characters is ".json" alone, so the shortest accepted name is like "a.json". The ending is
// case-sensitive, and the explicit ranges keep the answer independent of the locale.
bool isPlainSceneFileName(std::string_view name) {
    if (name.size() <= 5 || name.size() > 128 || name.front() == '.' || !name.ends_with(".json")) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
               c == '-' || c == '.';
    });
}

namespace {

using json = nlohmann::json;

// Reads one entry or says what is wrong with it.
std::string readEntry(const json& entry, BuildOrderEntry& out) {
    if (!entry.is_object()) return fmt::format("expected {{\"name\": ..., \"file\": ...}}, found {}", kindName(entry));
    // Unknown keys are looked for first, so a misspelt "nmae" is reported by that spelling and not
    // as a missing name.
    for (auto it = entry.begin(); it != entry.end(); ++it)
        if (it.key() != "name" && it.key() != "file") return fmt::format("unknown key \"{}\" (known: name, file)", it.key());
    auto name = entry.find("name");
    auto file = entry.find("file");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return "\"name\" must be a non-empty string";
    if (file == entry.end() || !file->is_string()) return "\"file\" must be a string";
    // Filled before the file name is checked, because the message below quotes it; the caller
    // drops the entry on failure.
    out = {name->get<std::string>(), file->get<std::string>()};
    if (!isPlainSceneFileName(out.file))
        return fmt::format("file '{}' must be a plain name inside scenes/ ending in .json (no '..', no '/')", out.file);
    return {};
}

}  // namespace

bool parseBuildOrder(std::string_view text, const std::string& fileName, std::vector<BuildOrderEntry>& out,
                     std::string& error) {
    json doc;
    JsonProblem problem;
    if (!parseStrictJson(text, doc, problem)) {
        error = fileName + ": " + problem.message;
        return false;
    }
    // The order matters: "scenes" is looked up only once the document is known to be an object
    // that has it. An empty list is accepted.
    if (!doc.is_object() || doc.size() != 1 || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        error = fileName + ": expected an object with the one key \"scenes\", a list";
        return false;
    }
    const json& scenes = doc["scenes"];
    if (scenes.size() > maxBuildOrderScenes) {
        error = fmt::format("{}: {} scenes listed, at most {} are allowed", fileName, scenes.size(), maxBuildOrderScenes);
        return false;
    }
    std::vector<BuildOrderEntry> entries;
    std::unordered_set<std::string> names, files;  // seen so far: the repeat check stays linear
    for (const json& item : scenes) {
        BuildOrderEntry entry;
        std::string problemText = readEntry(item, entry);
        bool repeated = false;
        if (problemText.empty()) {
            // Both inserts run before the result is judged, and either one failing marks a repeat:
            // two names for one file are refused just like one name for two files.
            bool newName = names.insert(entry.name).second;
            bool newFile = files.insert(entry.file).second;
            repeated = !newName || !newFile;
        }
        if (repeated)
            problemText = fmt::format("scene '{}' or file '{}' is listed twice", entry.name, entry.file);
        if (!problemText.empty()) {
            // Earlier entries have all been added, so the size is this entry's place counted from
            // 0: a bad third entry is reported as "scene 2", its build index.
            error = fmt::format("{}: scene {}: {}", fileName, entries.size(), problemText);
            return false;
        }
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

}  // namespace zh::content
