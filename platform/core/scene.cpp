/*
 * Takes behaviours through their life: create() only makes the object, wake() or runStarts() leads
 * to awake(), runStarts() calls start(), and the update passes call only started behaviours.
 * objects_ owns the objects, while three hook lists hold raw pointers to their behaviours. So
 * forget() must run before an object is freed or moved while the scene lives on. moveTo() hands
 * both ownership and registrations to another scene, and removeDestroyed() sends onDestroy()
 * before it frees anything.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/core/behaviour.h"

namespace zh {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

namespace {
// Only behaviours that woke hear that their object goes: one that never ran set nothing up.
void sendDestroy(GameObject& object) {
    for (auto& c : object.components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->awoken() && (b->hooks() & hookDestroy))
            b->onDestroy();
}
}  // namespace

Scene::~Scene() {
    // A full pass of its own, so that each onDestroy() runs while the scene's objects still exist.
    for (auto& object : objects_) sendDestroy(*object);
    // Children first, so no transform outlives the parent it points to.
    while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(&parent->transform(), false);
    return object;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> result;
    for (const auto& object : objects_)
        if (!object->transform().parent()) result.push_back(object.get());
    return result;
}

// Splits at the first slash: "ui/panel" looks for a root "ui", then for "panel" below it. When
// several roots share the name, a failed search under one goes on to the next.
GameObject* Scene::find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (const auto& object : objects_) {
        if (object->transform().parent() || object->name() != rootName || object->destroyPending()) continue;
        if (slash == std::string_view::npos) return object.get();
        if (Transform* t = object->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

void Scene::registerBehaviour(Behaviour& behaviour) {
    // A behaviour that arrives through moveTo() may have started already; it must not get a second
    // start().
    if (!behaviour.started_) unstarted_.push_back(&behaviour);
    if (behaviour.hooks_ & hookUpdate) updating_.push_back(&behaviour);
    if (behaviour.hooks_ & hookFixedUpdate) fixedUpdating_.push_back(&behaviour);
}

void Scene::wakeBehaviour(Behaviour& b) {
    if (b.awoken_ || !b.enabled) return;
    // Set before the call, so a wake() made from inside awake() cannot run the same hook twice.
    b.awoken_ = true;
    if (b.hooks_ & hookAwake) b.awake();
}

void Scene::wake(GameObject& root) {
    if (!root.activeInHierarchy() || root.destroyPending()) return;
    // Goes by index and reads the size anew on each turn, because awake() may add components while
    // the loop runs.
    for (std::size_t i = 0; i < root.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(root.components()[i].get())) wakeBehaviour(*b);
    // Copy: an awake() may create children.
    auto children = root.transform().children();
    for (Transform* child : children) wake(child->gameObject());
}

void Scene::wakeAll() {
    // roots() returns a snapshot, so a root created by an awake() is not visited here; runStarts()
    // wakes its behaviours later.
    for (GameObject* root : roots()) wake(*root);
}

void Scene::runStarts() {
    // Behaviours woken or added during this pass start in the next frame.
    std::vector<Behaviour*> due;
    // Entries that are disabled, inactive or about to be destroyed return false and stay in the
    // list, to be tried again next time. The rest leave the list before any hook runs, so hooks
    // are free to register new behaviours.
    std::erase_if(unstarted_, [&](Behaviour* b) {
        if (!b->enabled || !b->gameObject().activeInHierarchy() || b->gameObject().destroyPending()) return false;
        due.push_back(b);
        return true;
    });
    for (Behaviour* b : due) {
        // An earlier start() in this loop may have destroyed this object.
        if (b->gameObject().destroyPending()) continue;
        // Catches behaviours no wake() has reached, such as those of an object created during
        // play, so that awake() comes before start().
        wakeBehaviour(*b);
        b->started_ = true;
        if (b->hooks_ & hookStart) b->start();
    }
}

void Scene::runFixedUpdates() {
    // Hooks can change the list under the loop: n leaves entries they append to a later pass, and
    // the live size keeps the index in range when forget() has shortened the list.
    for (std::size_t i = 0, n = fixedUpdating_.size(); i < n && i < fixedUpdating_.size(); ++i) {
        Behaviour* b = fixedUpdating_[i];
        if (b->started_ && b->running() && !b->gameObject().destroyPending()) b->fixedUpdate();
    }
}

void Scene::runUpdates() {
    for (std::size_t i = 0, n = updating_.size(); i < n && i < updating_.size(); ++i) {
        Behaviour* b = updating_[i];
        // Registration puts a behaviour in this list before its start() has run, so started_ holds
        // back its updates until then.
        if (b->started_ && b->running() && !b->gameObject().destroyPending()) b->update();
    }
}

namespace {
template <class Call>
void sendToBehaviours(GameObject& self, unsigned hook, Call call) {
    if (self.destroyPending()) return;
    for (std::size_t i = 0; i < self.components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(self.components()[i].get()); b && (b->hooks() & hook) && b->running())
            call(*b);
}
}  // namespace

void Scene::sendTriggerEnter(GameObject& self, GameObject& other) {
    sendToBehaviours(self, hookTriggerEnter, [&](Behaviour& b) { b.onTriggerEnter(other); });
}
void Scene::sendCollisionEnter(GameObject& self, GameObject& other) {
    sendToBehaviours(self, hookCollisionEnter, [&](Behaviour& b) { b.onCollisionEnter(other); });
}
void Scene::sendCollisionExit(GameObject& self, GameObject& other) {
    sendToBehaviours(self, hookCollisionExit, [&](Behaviour& b) { b.onCollisionExit(other); });
}

// Finds entries by asking each behaviour for its object, so the object and its components must
// still be alive when this is called.
void Scene::forget(GameObject& object) {
    auto mine = [&](Behaviour* b) { return &b->gameObject() == &object; };
    std::erase_if(unstarted_, mine);
    std::erase_if(updating_, mine);
    std::erase_if(fixedUpdating_, mine);
}

// Lists a parent before its children. moveTo() appends in this order, which lets the destructor of
// the receiving scene pop children first.
void Scene::collectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
    out.push_back(&root);
    for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

void Scene::moveTo(GameObject& root, Scene& to) {
    // A child is refused without a message: moved alone, it would have a parent owned by another
    // scene.
    if (&to == this || root.transform().parent()) return;
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    for (GameObject* object : subtree) {
        auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == object; });
        if (it == objects_.end()) continue;
        // Drops the entries from this scene's lists before the other scene registers the same
        // behaviours; otherwise both would run their hooks.
        forget(*object);
        object->scene_ = &to;
        for (auto& c : object->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) to.registerBehaviour(*b);
        to.objects_.push_back(std::move(*it));
        // The pointer was moved from just above, so this erases an empty entry and not the object.
        objects_.erase(it);
    }
    if (root.destroyPending()) to.destroyPending_ = true;
}

void Scene::removeDestroyed() {
    if (!destroyPending_) return;
    // Cleared before the hooks run, so that a flag set again during an onDestroy() survives for
    // the next call.
    destroyPending_ = false;
    std::vector<GameObject*> going;
    for (auto& object : objects_)
        if (object->destroyPending()) going.push_back(object.get());
    for (GameObject* object : going) {
        sendDestroy(*object);
        forget(*object);
    }
    // Children before parents: erase in reverse creation order of the doomed set.
    for (auto it = going.rbegin(); it != going.rend(); ++it) {
        GameObject* object = *it;
        // Detached first, so that a parent that stays does not keep a child pointer to freed
        // memory.
        object->transform().setParent(nullptr, true);
        std::erase_if(objects_, [&](auto& o) { return o.get() == object; });
    }
}

}  // namespace zh
