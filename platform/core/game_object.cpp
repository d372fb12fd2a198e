/*
 * Runs an object's life: it enters the object table when built, takes components through attach(),
 * and leaves the table when destroyed. The active state is cached per object and pushed down the
 * tree on a change, so asking for it never climbs the parents.
 */
#include "platform/core/game_object.h"

#include "platform/core/behaviour.h"
#include "platform/core/scene.h"

namespace zh {

// Needs the owner that attach() sets, so a component's constructor cannot call it.
Engine& Component::engine() const { return owner_->scene().engine(); }

void setBehaviourHooks(Component& c, unsigned hooks) { static_cast<Behaviour&>(c).hooks_ = hooks; }

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
    id_ = ObjectTable::instance().add(this);
}

GameObject::~GameObject() {
    ObjectTable::instance().remove(id_);
    // Components go before the transform, so an engine part can still read its object while it
    // leaves (a body leaving the physics world).
    components_.clear();
}

void GameObject::attach(std::unique_ptr<Component> component) {
    // Owner and transform are set before registering and onAdded(), which may already use them.
    component->owner_ = this;
    component->transform_ = &transform_;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(&c)) scene_->registerBehaviour(*behaviour);
    c.onAdded();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
    // Waking waits until the whole subtree is refreshed, and is skipped while a parent is still
    // hidden.
    if (activeInHierarchy_) scene_->wake(*this);
}

void GameObject::refreshActive(bool parentActive) {
    // A child with its own flag off stays hidden when its parent is shown, and then gets no
    // onActiveChanged() call.
    bool now = parentActive && activeSelf_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    if (changed)
        for (auto& c : components_) c->onActiveChanged(now);
    for (Transform* child : transform_.children()) child->gameObject().refreshActive(now);
}

std::string GameObject::path() const {
    std::string result = name_;
    for (Transform* p = transform_.parent(); p; p = p->parent())
        result = p->gameObject().name() + "/" + result;
    return result;
}

void GameObject::destroy() {
    destroyPending_ = true;
    scene_->destroyPending_ = true;
    for (Transform* child : transform_.children()) child->gameObject().destroy();
}

}  // namespace zh
