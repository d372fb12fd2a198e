/*
 * Connects the content folder to the scene manager and the engine. open() must succeed first,
 * since it reads the layer names and the build order that the other calls rely on; attach() then
 * hands out the scene names and a builder for each. Building a scene and instantiating a template
 * both get the parsed scene file from one cache, filled on first use, and pass it to a
 * SceneBuilder. Content errors are thrown below this class and become an error text or a log line
 * here.
 */
#include "platform/content/content_library.h"

#include <fmt/format.h>

#include "platform/content/load_error.h"
#include "platform/content/scene_builder.h"
#include "platform/content/scene_file.h"
#include "platform/content/text_file.h"
#include "platform/core/log.h"
#include "platform/core/scene_manager.h"
#include "platform/engine/engine.h"

namespace zh {

// The path for shared_ is made from folder_, not from the parameter, which has been moved from by
// then. This relies on folder_ being declared before shared_.
ContentLibrary::ContentLibrary(std::filesystem::path folder, const Registry& registry)
    : folder_(std::move(folder)),
      registry_(registry),
      shared_(std::make_unique<content::SharedFiles>((folder_ / "shared").string())) {}

// Defined here because the header only forward-declares SharedFiles, and the unique_ptr needs the
// full type to delete it.
ContentLibrary::~ContentLibrary() = default;

bool ContentLibrary::open(std::string& error) {
    if (!layers_.load(folder_ / "layers.json", error)) return false;
    std::filesystem::path orderFile = folder_ / "build_order.json";
    std::string text;
    std::vector<content::BuildOrderEntry> entries;
    if (!content::readTextFile(orderFile, text, error) ||
        !content::parseBuildOrder(text, orderFile.string(), entries, error))
        return false;
    // Reached only when both files were read, so a broken build order leaves the previous scene
    // list and cached files in place.
    entries_ = std::move(entries);
    names_.clear();
    for (const auto& entry : entries_) names_.push_back(entry.name);
    // Parsed scenes and shared files go together, so that after a second open() both are read from
    // disk again.
    files_.clear();
    shared_ = std::make_unique<content::SharedFiles>((folder_ / "shared").string());
    return true;
}

std::string ContentLibrary::sceneFile(std::string_view sceneName) const {
    for (const auto& entry : entries_)
        if (entry.name == sceneName) return (folder_ / "scenes" / entry.file).string();
    return {};
}

void ContentLibrary::attach(SceneManager& scenes) {
    scenes.setBuildOrder(names_);
    // The lambdas capture this library by pointer, so it must stay alive as long as the manager
    // may call them. The inner one copies the name because it runs later; an unknown scene gets an
    // empty builder.
    scenes.setBuilders([this](const std::string& name) -> SceneManager::Builder {
        if (sceneFile(name).empty()) return {};
        return [this, name](Scene& into, std::string& error) { return build(name, into, error); };
    });
}

void ContentLibrary::attach(Engine& engine) {
    attach(engine.scenes());
    engine.setContent(this);
}

std::shared_ptr<const content::SceneFile> ContentLibrary::sceneFileFor(std::string_view sceneName, std::string& error) {
    // Only successful parses are stored, so a scene that failed to load is read again on the next
    // request.
    if (auto cached = files_.find(sceneName); cached != files_.end()) return cached->second;
    std::string path = sceneFile(sceneName);
    if (path.empty()) {
        error = fmt::format("scene '{}' is not in the build order", sceneName);
        return nullptr;
    }
    std::string text;
    if (!content::readTextFile(path, text, error)) return nullptr;
    try {
        auto file = content::parseSceneFile(path, text, shared_->source());
        files_.emplace(std::string(sceneName), file);
        return file;
    } catch (const content::ContentError& e) {
        error = e.what();
        return nullptr;
    }
}

bool ContentLibrary::build(const std::string& sceneName, Scene& into, std::string& error) {
    auto file = sceneFileFor(sceneName, error);
    if (!file) return false;
    content::LoadContext context{registry_, layers_};
    try {
        content::SceneBuilder(*file, context, into).buildScene();
    } catch (const content::ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

GameObject* ContentLibrary::instantiate(Scene& scene, std::string_view templateName, GameObject* parent) {
    std::string error;
    auto file = sceneFileFor(scene.name(), error);
    // An object can only be placed under a parent of the same scene; a mismatch is reported
    // through the same log line as a file that failed to load.
    if (file && parent && &parent->scene() != &scene)
        error = fmt::format("the parent '{}' is not in scene '{}'", parent->path(), scene.name());
    if (!file || !error.empty()) {
        log().error(fmt::format("Template '{}' couldn't be created: {}", templateName, error));
        return nullptr;
    }
    content::LoadContext context{registry_, layers_};
    // Declared outside the try block so that the handler can still call abandon() on it.
    content::SceneBuilder builder(*file, context, scene);
    try {
        GameObject& object = builder.buildFromTemplate(templateName, parent);
        // Waking comes last, once the template has been built completely, so behaviours do not
        // start on a half-filled object.
        scene.wake(object);
        return &object;
    } catch (const content::ContentError& e) {
        builder.abandon();
        log().error(fmt::format("Template '{}' couldn't be created: {}", templateName, e.what()));
        return nullptr;
    }
}

}  // namespace zh
