/*
 * Keeps one process-wide list of animation controllers and turns a look, state and frame into a
 * sprite name. The names of a controller are built on the first request and cached under its
 * address, so list entries must never move or be removed. Each state is padded to the longest
 * one's frame count, which makes finding a name plain arithmetic.
 */
#include "platform/render/animation_controllers.h"

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include <fmt/format.h>

#include "platform/render/animator.h"

namespace zh {

namespace {

// Four frames at 8 per second make a loop of half a second.
constexpr AnimationState coinStates[] = {{"spin", 4, 8.0f, false}};

int onlyState(const Animator&) { return 0; }

// A deque: adding a controller moves none, so animators may keep what they found.
std::deque<AnimationController>& controllers() {
    static std::deque<AnimationController> all{{"Coin", "coin", {}, "", coinStates, onlyState}};
    return all;
}

// The row length of the name table: buildNames and animationFrameName must both use it or the
// indexes drift apart.
int maxFrames(const AnimationController& c) {
    int most = 1;
    for (const AnimationState& s : c.states) most = std::max(most, s.frames);
    return most;
}

// Every frame name of a controller, built once, indexed [look][state][frame].
std::vector<std::string> buildNames(const AnimationController& c) {
    std::vector<std::string> names;
    std::size_t looks = std::max<std::size_t>(c.looks.size(), 1);
    for (std::size_t look = 0; look < looks; ++look)
        for (const AnimationState& s : c.states)
            for (int f = 0; f < maxFrames(c); ++f) {
                std::string prefix = c.looks.empty() ? std::string(c.family)
                                                     : fmt::format("{}_{}", c.family, c.looks[look]);
                // Shorter states repeat their last frame: with a longest state of 4, a state of 2
                // frames yields 0, 1, 1, 1.
                names.push_back(fmt::format("{}_{}{}", prefix, s.name, std::min(f, s.frames - 1)));
            }
    return names;
}

}  // namespace

void addAnimationController(const AnimationController& controller) {
    // Animator calls chooseState unchecked and clamps to the last state, so a controller lacking
    // either is refused.
    if (controller.states.empty() || !controller.chooseState || findAnimationController(controller.name)) return;
    controllers().push_back(controller);
}

const AnimationController* findAnimationController(std::string_view name) {
    for (const AnimationController& c : controllers())
        if (c.name == name) return &c;
    return nullptr;
}

const std::string& animationFrameName(const AnimationController& c, int look, int state, int frame) {
    static std::map<const AnimationController*, std::vector<std::string>> cache;
    auto it = cache.find(&c);
    if (it == cache.end()) it = cache.emplace(&c, buildNames(c)).first;
    int looks = std::max<int>(static_cast<int>(c.looks.size()), 1);
    int states = static_cast<int>(c.states.size());
    look = std::clamp(look, 0, looks - 1);
    state = std::clamp(state, 0, states - 1);
    // Clamped to the state's own count, not the padded one.
    frame = std::clamp(frame, 0, c.states[state].frames - 1);
    // With 2 looks, 3 states and rows of 4, look 1, state 2, frame 3 gives (1 * 3 + 2) * 4 + 3 =
    // 23, the last of 24 names.
    return it->second[static_cast<std::size_t>((look * states + state) * maxFrames(c) + frame)];
}

}  // namespace zh
