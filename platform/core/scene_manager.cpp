#include "platform/core/scene_manager.h"

#include <algorithm>

#include "platform/core/log.h"

namespace zh {

SceneManager::SceneManager(Engine& engine)
    : engine_(engine), persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad")) {}

SceneManager::~SceneManager() {
    active_.reset();
    persistent_.reset();
}

int SceneManager::indexOf(const std::string& name) const {
    auto it = std::find(buildOrder_.begin(), buildOrder_.end(), name);
    return it == buildOrder_.end() ? -1 : static_cast<int>(it - buildOrder_.begin());
}

bool SceneManager::load(const std::string& name) {
    if (indexOf(name) < 0) {
        lastError_ = "Scene '" + name + "' couldn't be loaded: it is not in the build order";
        log().error(lastError_);
        return false;
    }
    pending_ = name;
    return true;
}

bool SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) {
        lastError_ = "Scene with build index " + std::to_string(buildIndex) +
                     " couldn't be loaded: the build order has " + std::to_string(buildOrder_.size()) + " scenes";
        log().error(lastError_);
        return false;
    }
    pending_ = buildOrder_[static_cast<std::size_t>(buildIndex)];
    return true;
}

void SceneManager::applyPendingLoad() {
    if (!pending_) return;
    std::string name = std::move(*pending_);
    pending_.reset();
    loadNow(name);
}

bool SceneManager::loadNow(const std::string& name) {
    int index = indexOf(name);
    Builder builder = index >= 0 && lookup_ ? lookup_(name) : Builder{};
    if (!builder) {
        lastError_ = "Scene '" + name + "' couldn't be loaded: it is not in the build order";
        log().error(lastError_);
        return false;
    }
    auto scene = std::make_unique<Scene>(engine_, name);
    scene->setBuildIndex(index);
    std::string error;
    if (!builder(*scene, error)) {
        lastError_ = "Scene '" + name + "' couldn't be loaded: " + error;
        log().error(lastError_);
        return false;
    }
    active_.reset();  // the old scene's objects go (their onDestroy runs) before the new ones wake
    active_ = std::move(scene);
    active_->wakeAll();
    return true;
}

void SceneManager::keepAcrossLoads(GameObject& root) {
    if (&root.scene() == persistent_.get()) return;
    Transform* top = &root.transform();
    while (top->parent()) top = top->parent();  // the whole hierarchy goes, as only roots can
    root.scene().moveTo(top->gameObject(), *persistent_);
}

GameObject* SceneManager::find(std::string_view path) const {
    if (active_)
        if (GameObject* found = active_->find(path)) return found;
    return persistent_->find(path);
}

}  // namespace zh
