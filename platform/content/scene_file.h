#pragma once
// One parsed scene file: its objects and its templates (named object definitions). Parsed once and
// kept, so the runtime can create objects from the templates of the active scene.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zh::content {

struct SceneFile {
    std::string displayPath;  // for messages, e.g. "content/scenes/level1.json"
    nlohmann::json document;  // {"objects": [...], "templates": {...}} with the top level checked

    const nlohmann::json& objects() const;
    const nlohmann::json* findTemplate(std::string_view name) const;  // nullptr if not defined
};

// Parses and checks the top level; throws ContentError naming the file and the place.
std::shared_ptr<const SceneFile> parseSceneFile(std::string displayPath, std::string_view text);

}  // namespace zh::content
