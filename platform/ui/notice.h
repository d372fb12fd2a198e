#pragma once
// A message box the platform puts in front of a scene: a dimmed screen, a panel with the text and
// an OK button that closes it (Enter or Escape too), or a row of buttons to choose from. The
// application uses it to tell the player, once, that a damaged save was restored or had to start
// fresh, and to ask what to do when progress cannot be saved at the end.
#include <functional>
#include <string>
#include <vector>

namespace zh {

class GameObject;
class Scene;

// Builds the box as the root object "Notice" of `scene`, over everything else; returns it.
GameObject& showNotice(Scene& scene, const std::string& message);

struct NoticeChoice {
    std::string label;            // the button's text; its object is named after it
    std::function<void()> chosen;  // runs after the box closed
    std::string keys;             // keys that press it too ("enter escape"); may be empty
};
// The same box with one button per choice, left to right; any of them closes it.
GameObject& showNotice(Scene& scene, const std::string& message, std::vector<NoticeChoice> choices);

}  // namespace zh
