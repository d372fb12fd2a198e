/*
 * Keeps a replaceable active scene beside a persistent one. load() checks a request, with a trial
 * build if the scene has not built before, and only records it; applyPendingLoad() later does the
 * real work through loadNow(), build() and activate(). Failures meet in refuse(), and since
 * activate() is the step that drops the old scene, a failed build leaves it in place.
 */
#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"

namespace zh {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    // The active scene goes first, so its onDestroy() hooks can still reach persistent objects.
    active_.reset();
    persistent_.reset();
}

int SceneManager::indexOf(const std::string& name) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

// Returns false so that callers can pass the result straight on. The listener comes last, when
// lastError_ is already set.
bool SceneManager::refuse(const std::string& scene, std::string message) {
    lastError_ = std::move(message);
    log().error(lastError_);
    if (onLoadFailed_) onLoadFailed_(scene, lastError_);
    return false;
}

// The scene is built once, on the side, and thrown away before anything steps: a broken file is
// refused while the caller can still keep its state, instead of after the frame that changed it.
bool SceneManager::builds(const std::string& name) {
    // Only successes are remembered; a scene that failed is built again on the next request.
    if (std::find(built_.begin(), built_.end(), name) != built_.end()) return true;
    Builder builder = lookup_ ? lookup_(name) : Builder{};
    if (!builder) return refuse(name, "Scene '" + name + "' couldn't be loaded: it is not in the build order");
    std::string error;
    {
        // Nothing here wakes the scratch scene, and its destructor sends onDestroy() only to
        // behaviours that woke.
        Scene scratch(engine_, name);
        if (!builder(scratch, error)) return refuse(name, "Scene '" + name + "' couldn't be loaded: " + error);
    }
    built_.push_back(name);
    return true;
}

bool SceneManager::load(const std::string& name) {
    if (indexOf(name) < 0) return refuse(name, "Scene '" + name + "' couldn't be loaded: it is not in the build order");
    if (!builds(name)) return false;
    // Reached only after both checks, so a refused request leaves an earlier pending one standing.
    pending_ = name;
    return true;
}

bool SceneManager::load(int buildIndex) {
    // With three scenes, 0 to 2 pass, while -1 and 3 are refused.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size()))
        return refuse({}, "Scene with build index " + std::to_string(buildIndex) +
                      " couldn't be loaded: the build order has " + std::to_string(buildOrder_.size()) + " scenes");
    return load(buildOrder_[static_cast<std::size_t>(buildIndex)]);
}

bool SceneManager::applyPendingLoad() {
    if (!pending_) return false;
    // Taken out and cleared before loading, so that a load() made by an awake() in the new scene
    // stays pending for the next call.
    std::string name = std::move(*pending_);
    pending_.reset();
    return loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    std::unique_ptr<Scene> scene = build(name);
    if (!scene) return false;
    activate(std::move(scene));
    return true;
}

std::unique_ptr<Scene> SceneManager::build(const std::string& name) {
    int index = indexOf(name);
    // An unknown name and an unset lookup both give an empty builder and share one refusal.
    Builder builder = index >= 0 && lookup_ ? lookup_(name) : Builder{};
    if (!builder) {
        refuse(name, "Scene '" + name + "' couldn't be loaded: it is not in the build order");
        return nullptr;
    }
    auto scene = std::make_unique<Scene>(engine_, name);
    scene->setBuildIndex(index);
    std::string error;
    if (!builder(*scene, error)) {
        refuse(name, "Scene '" + name + "' couldn't be loaded: " + error);
        return nullptr;
    }
    // Spares a later load() of this scene the trial build.
    if (std::find(built_.begin(), built_.end(), name) == built_.end()) built_.push_back(name);
    return scene;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
    if (!scene) return;
    active_.reset();  // the old scene's objects go (their onDestroy runs) before the new ones wake
    active_ = std::move(scene);
    // Wakes only once active_ is set, so that an awake() can find the new scene's objects through
    // find().
    active_->wakeAll();
}

void SceneManager::keepAcrossLoads(GameObject& root) {
    if (&root.scene() == persistent_.get()) return;
    Transform* top = &root.transform();
    while (top->parent()) top = top->parent();  // the whole hierarchy goes, as only roots can
    root.scene().moveTo(top->gameObject(), *persistent_);
}

// An object in the active scene hides a persistent one with the same path.
GameObject* SceneManager::find(std::string_view path) const {
    if (active_)
        if (GameObject* found = active_->find(path)) return found;
    return persistent_->find(path);
}

}  // namespace zh
