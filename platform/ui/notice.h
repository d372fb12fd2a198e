#pragma once
// A message box the platform puts in front of a scene: a dimmed screen, a panel with the text and
// an OK button that closes it (Enter or Escape too). The application uses it to tell the player,
// once, that a damaged save was restored or had to start fresh.
#include <string>

namespace zh {

class GameObject;
class Scene;

// Builds the box as the root object "Notice" of `scene`, over everything else; returns it.
GameObject& showNotice(Scene& scene, const std::string& message);

}  // namespace zh
