#pragma once
// A scene owns its objects and runs their behaviours' hooks in the frame's order.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"

namespace zh {

class Behaviour;
class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name);
    ~Scene();  // every woken behaviour's onDestroy runs, then the objects go
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }  // -1 outside the build order
    void setBuildIndex(int index) { buildIndex_ = index; }
    Engine& engine() const { return engine_; }

    // A new object, active, under `parent` (or a root). Its behaviours wake with wake() or at the
    // next frame, so that whoever builds it can set their fields first.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    std::vector<GameObject*> roots() const;
    GameObject* find(std::string_view path) const;  // names joined by '/' from a root
    std::size_t objectCount() const { return objects_.size(); }

    // Wakes the not yet woken behaviours of this object and its active children.
    void wake(GameObject& root);
    void wakeAll();
    // Moves a root object with its children into `to` (objects kept across scene loads).
    void moveTo(GameObject& root, Scene& to);

    // Frame steps, called by the engine.
    void runStarts();
    void runFixedUpdates();
    void runUpdates();
    void removeDestroyed();  // objects whose destroy() was called go now

    // Engine side: a behaviour was attached to one of this scene's objects, or arrived with one.
    void registerBehaviour(Behaviour& behaviour);
    // Engine side: contact callbacks, delivered after the physics step.
    static void sendTriggerEnter(GameObject& self, GameObject& other);
    static void sendCollisionEnter(GameObject& self, GameObject& other);
    static void sendCollisionExit(GameObject& self, GameObject& other);

private:
    friend class GameObject;
    void wakeBehaviour(Behaviour& behaviour);
    void forget(GameObject& object);  // drops its behaviours from the hook lists
    void collectSubtree(GameObject& root, std::vector<GameObject*>& out) const;

    Engine& engine_;
    std::string name_;
    int buildIndex_ = -1;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> unstarted_;  // woken or not, until start() has run
    std::vector<Behaviour*> updating_;
    std::vector<Behaviour*> fixedUpdating_;
    bool destroyPending_ = false;
};

}  // namespace zh
