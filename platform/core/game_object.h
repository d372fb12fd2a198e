#pragma once
// A thing in a scene: a name, a tag, a layer, an active flag, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/transform.h"

namespace zh {

class Scene;
class Behaviour;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }  // 0..31
    void setLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; behaviours of an object that becomes active for the first time
    // wake up now and start before their next frame.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    ObjectId id() const { return id_; }
    Ref<GameObject> ref() { return {this, id_}; }
    std::string path() const;  // names from the root joined by '/'

    template <class T>
    T* get() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    Ref<T> getRef() const {
        return {get<T>(), id_};
    }
    template <class T, class... Args>
    T& add(Args&&... args);
    // Adds a component made elsewhere (the scene loader's factories); behaviours arrive with their
    // hooks already noted.
    void attach(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void destroy();  // goes at the end of the frame, with its children
    bool destroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Transform;
    void refreshActive(bool parentActive);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    Transform transform_{*this};
    std::vector<std::unique_ptr<Component>> components_;
    ObjectId id_;
};

template <class T>
constexpr unsigned behaviourHooks();  // behaviour.h
void setBehaviourHooks(Component&, unsigned);

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& component = *owned;
    if constexpr (std::is_base_of_v<Behaviour, T>) setBehaviourHooks(component, behaviourHooks<T>());
    attach(std::move(owned));
    return component;
}

}  // namespace zh
