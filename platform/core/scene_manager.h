#pragma once
// The active scene, the scene of objects kept across loads, the build order and load requests.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/scene.h"

namespace zh {

class SceneManager {
public:
    // Fills an empty scene from its content; returns false and sets `error` when it cannot.
    using Builder = std::function<bool(Scene& into, std::string& error)>;
    using BuilderLookup = std::function<Builder(const std::string& sceneName)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void setBuildOrder(std::vector<std::string> names) { buildOrder_ = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return buildOrder_; }
    void setBuilders(BuilderLookup lookup) { lookup_ = std::move(lookup); }

    // Requests made during a frame take effect after it; the last request of a frame wins. A
    // request is checked when it is made: a scene outside the build order, or one whose content
    // does not build, is refused with false, the error logged once and the failure listener told,
    // so the caller can leave every state as it was.
    bool load(const std::string& name);
    bool load(int buildIndex);
    // Loads at once (start-up and tests). Returns false, logs the error and keeps the current
    // scene when the scene does not exist or its content is broken.
    bool loadNow(const std::string& name);
    // loadNow in two steps, for a start-up that builds the first scene while what its objects use
    // when they wake (the store, the services) is still opening: build() makes the objects, reads
    // their fields and binds their references, nothing wakes; null when refused as loadNow refuses.
    // activate() then makes it the active scene and wakes it.
    std::unique_ptr<Scene> build(const std::string& name);
    void activate(std::unique_ptr<Scene> scene);
    bool applyPendingLoad();  // engine side, end of frame; true when another scene was loaded

    Scene* active() const { return active_.get(); }
    int activeBuildIndex() const { return active_ ? active_->buildIndex() : -1; }
    Scene& persistent() { return *persistent_; }
    // Moves a root object (with its children) into the scene that survives loads.
    void keepAcrossLoads(GameObject& root);
    // An object by path from a root of the active scene, else of the persistent scene.
    GameObject* find(std::string_view path) const;
    std::string lastError() const { return lastError_; }
    // Told of every refused or failed load after it is logged: the scene's name ("" for an unknown
    // build index) and the message. The application tells the player.
    using LoadFailedListener = std::function<void(const std::string& scene, const std::string& message)>;
    void onLoadFailed(LoadFailedListener listener) { onLoadFailed_ = std::move(listener); }

private:
    int indexOf(const std::string& name) const;
    bool refuse(const std::string& scene, std::string message);
    bool builds(const std::string& name);
    Engine& engine_;
    std::vector<std::string> buildOrder_;
    BuilderLookup lookup_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    std::optional<std::string> pending_;
    std::string lastError_;
    LoadFailedListener onLoadFailed_;
    std::vector<std::string> built_;  // scenes that built once: content does not change while running
};

}  // namespace zh
