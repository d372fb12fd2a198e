#include "platform/content/scene_file.h"

#include <fmt/format.h>

#include "platform/content/load_error.h"
#include "platform/content/strict_json.h"

namespace zh::content {

const nlohmann::json& SceneFile::objects() const {
    static const nlohmann::json none = nlohmann::json::array();
    auto it = document.find("objects");
    return it == document.end() ? none : *it;
}

const nlohmann::json* SceneFile::findTemplate(std::string_view name) const {
    auto all = document.find("templates");
    if (all == document.end()) return nullptr;
    auto it = all->find(name);
    return it == all->end() ? nullptr : &*it;
}

std::shared_ptr<const SceneFile> parseSceneFile(std::string displayPath, std::string_view text) {
    auto file = std::make_shared<SceneFile>();
    file->displayPath = std::move(displayPath);
    JsonProblem problem;
    if (!parseStrictJson(text, file->document, problem))
        fail(whereInScene(file->displayPath, file->document, problem.path), problem.message);
    const auto& doc = file->document;
    Where top{file->displayPath, {}, {}, {}};
    if (!doc.is_object()) fail(top, fmt::format("expected an object with \"objects\", found {}", kindName(doc)));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "templates")
            fail(top, fmt::format("unknown key \"{}\" (known: objects, templates)", it.key()));
    if (auto it = doc.find("objects"); it == doc.end() || !it->is_array())
        fail(top, "\"objects\" must be a list of objects");
    if (auto it = doc.find("templates"); it != doc.end()) {
        if (!it->is_object()) fail(top, "\"templates\" must be an object of named object definitions");
        for (auto t = it->begin(); t != it->end(); ++t)
            if (t.key().empty() || t.key().find('/') != std::string::npos)
                fail(top, fmt::format("template name '{}' must be non-empty and without '/'", t.key()));
    }
    return file;
}

}  // namespace zh::content
