#pragma once
// Finding the object a reference names: names from a root of the scene joined by '/'. Two objects
// on the same path make the reference ambiguous, which is refused rather than guessed.
#include <string_view>

#include "platform/content/load_error.h"

namespace zh {
class GameObject;
class Scene;
}  // namespace zh

namespace zh::content {

// The one object on `path`; fails (naming `where`) when there is none or more than one.
GameObject& resolveObjectPath(const Scene& scene, std::string_view path, const Where& where);

}  // namespace zh::content
