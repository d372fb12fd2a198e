#pragma once
// The game's content folder: the build order, the layer names, the scene files and the shared
// template files they include (shared/*.json), loaded on demand and checked strictly against what the registered types declare. It gives the scene
// manager its build order and builders, and the runtime a way to make objects from templates.
//
//   ContentLibrary content("content", registry);
//   if (!content.open(error)) ...;
//   content.attach(engine);
//   engine.scenes().loadNow("Start Scene");
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/build_order.h"
#include "platform/content/layer_names.h"

namespace zh {

class Engine;
class GameObject;
class Registry;
class Scene;
class SceneManager;

namespace content {
struct SceneFile;
class SharedFiles;
}

class ContentLibrary {
public:
    // Reads nothing yet; the registry must outlive the library, which must outlive what it builds.
    ContentLibrary(std::filesystem::path folder, const Registry& registry);
    ~ContentLibrary();
    ContentLibrary(const ContentLibrary&) = delete;
    ContentLibrary& operator=(const ContentLibrary&) = delete;

    // Reads build_order.json and layers.json; false with `error` set when either is broken.
    bool open(std::string& error);
    const std::vector<std::string>& buildOrder() const { return names_; }  // scene names, by build index
    const LayerNames& layers() const { return layers_; }
    // The file shown in messages for a scene ("content/scenes/level1.json"); "" if unknown.
    std::string sceneFile(std::string_view sceneName) const;

    // Gives the scene manager the build order and a builder per scene.
    void attach(SceneManager& scenes);
    // The same, and makes this library the engine's content(), so behaviours can instantiate().
    void attach(Engine& engine);
    // Fills an empty scene from its file. False with `error` set when the file is missing or
    // broken; the scene then holds a partial build that the caller throws away.
    bool build(const std::string& sceneName, Scene& into, std::string& error);
    // Reads and checks a scene's file ahead of its build (kept, as every file read); false with
    // `error` set when it is missing or broken. The session reads its first scene this way while
    // the data folder opens.
    bool readScene(std::string_view sceneName, std::string& error) { return sceneFileFor(sceneName, error) != nullptr; }
    // Makes an object from a template `scene`'s file sees (its own or a shared file's) under `parent` (a root if nullptr), its
    // fields set and references resolved, then wakes it. nullptr, with the error logged, when the
    // template is unknown or does not build; nothing of it stays then.
    GameObject* instantiate(Scene& scene, std::string_view templateName, GameObject* parent = nullptr);

private:
    std::shared_ptr<const content::SceneFile> sceneFileFor(std::string_view sceneName, std::string& error);

    std::filesystem::path folder_;
    const Registry& registry_;
    LayerNames layers_;
    std::vector<content::BuildOrderEntry> entries_;
    std::vector<std::string> names_;
    // Parsed scene files, kept so templates can be made without reading them again.
    std::map<std::string, std::shared_ptr<const content::SceneFile>, std::less<>> files_;
    std::unique_ptr<content::SharedFiles> shared_;  // shared/*.json, read once for all scenes
};

}  // namespace zh
