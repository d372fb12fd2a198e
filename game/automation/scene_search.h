#pragma once
// Looks up components in the active scene for script verbs, depth first from its roots.
#include <string_view>

#include "platform/core/scene.h"

namespace zh::game {

// The first component of type T on an object active in the hierarchy, optionally only on objects
// named `name`; nullptr when there is none.
template <class T>
T* findActive(const Scene& scene, std::string_view name = {});

namespace detail {
template <class T>
T* findActiveBelow(Transform& at, std::string_view name) {
    GameObject& object = at.gameObject();
    if (!object.activeInHierarchy()) return nullptr;
    if (name.empty() || object.name() == name)
        if (T* found = object.get<T>()) return found;
    for (Transform* child : at.children())
        if (T* found = findActiveBelow<T>(*child, name)) return found;
    return nullptr;
}
}  // namespace detail

template <class T>
T* findActive(const Scene& scene, std::string_view name) {
    for (GameObject* root : scene.roots())
        if (T* found = detail::findActiveBelow<T>(root->transform(), name)) return found;
    return nullptr;
}

}  // namespace zh::game
