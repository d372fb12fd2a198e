/*
 * Follows a path down the hierarchy, one name per level, to the single live object at its end. The
 * search runs on after a first hit, since siblings may share a name, and a second hit proves the
 * path ambiguous. Objects awaiting destruction are passed over with all that lies below them.
 */
#include "platform/content/object_path.h"

#include <fmt/format.h>

#include "platform/core/scene.h"

namespace zh::content {

namespace {

// Adds the objects below `from` on `rest` to `found`, stopping once two are known.
void collect(GameObject& from, std::string_view rest, std::vector<GameObject*>& found) {
    if (rest.empty()) {
        found.push_back(&from);
        return;
    }
    std::size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    // For a `rest` of "Body/Arm" the child must be named "Body" and "Arm" is left for the next
    // call; without a slash nothing is left, and that call records the child itself.
    std::string_view after = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    for (Transform* child : from.transform().children()) {
        if (found.size() > 1) return;
        GameObject& object = child->gameObject();
        if (object.name() == name && !object.destroyPending()) collect(object, after, found);
    }
}

}  // namespace

GameObject& resolveObjectPath(const Scene& scene, std::string_view path, const Where& where) {
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::vector<GameObject*> found;
    for (GameObject* root : scene.roots()) {
        if (found.size() > 1) break;
        if (root->name() == rootName && !root->destroyPending()) collect(*root, rest, found);
    }
    if (found.empty()) fail(where, fmt::format("no object '{}' in this scene", path));
    if (found.size() > 1) fail(where, fmt::format("'{}' is ambiguous: more than one object has that path", path));
    return *found.front();
}

}  // namespace zh::content
