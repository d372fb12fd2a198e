#pragma once
// The animation controllers an Animator can name: which art family they animate, their states
// and how the animator's parameters choose a state. One table row per controller; the platform
// has the coin's, the game adds its own (the character's looks) before its scenes load.
#include <span>
#include <string>
#include <string_view>

namespace zh {

class Animator;

struct AnimationState {
    std::string_view name;       // part of the frame's sprite name ("walk")
    int frames = 1;              // frames in the loop
    float framesPerSecond = 0;   // 0: the first frame only
    bool followsSpeed = false;   // the rate scales with the "Speed" parameter
};

struct AnimationController {
    std::string_view name;                      // what an Animator's `controller` says
    std::string_view family;                    // sprite name prefix ("character")
    std::span<const std::string_view> looks;    // look names; empty for a single look
    std::string_view lookParameter;             // integer parameter that picks the look
    std::span<const AnimationState> states;
    int (*chooseState)(const Animator&);        // index into states from the parameters
};

// Adds a controller. Its spans must outlive the process (static tables); a name already known
// keeps its first controller, so registering twice is harmless.
void addAnimationController(const AnimationController& controller);
const AnimationController* findAnimationController(std::string_view name);  // nullptr if unknown

// The sprite name of one frame, "<family>[_<look>]_<state><frame>"; indexes are clamped. The names
// are made once per controller and never change, so the reference stays good for the whole run.
const std::string& animationFrameName(const AnimationController& controller, int look, int state, int frame);

}  // namespace zh
