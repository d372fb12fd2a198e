#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/content/fields.h"
#include "platform/engine/engine.h"
#include "platform/render/animation_controllers.h"
#include "platform/render/sprite_renderer.h"

namespace zh {

namespace {
const std::string noSprite;
constexpr float referenceWalkSpeed = 5.0f;  // world units per second at which walk frames run at their base rate
}  // namespace

template <class T>
void Animator::set(std::vector<Parameter<T>>& list, std::string_view name, T value) {
    for (Parameter<T>& p : list)
        if (p.name == name) {
            p.value = value;
            return;
        }
    list.push_back({std::string(name), value});
}

template <class T>
T Animator::get(const std::vector<Parameter<T>>& list, std::string_view name) {
    for (const Parameter<T>& p : list)
        if (p.name == name) return p.value;
    return T{};
}

void Animator::setFloat(std::string_view name, float value) { set(floats_, name, value); }
float Animator::getFloat(std::string_view name) const { return get(floats_, name); }
void Animator::setBool(std::string_view name, bool value) { set(bools_, name, value); }
bool Animator::getBool(std::string_view name) const { return get(bools_, name); }
void Animator::setInteger(std::string_view name, int value) { set(integers_, name, value); }
int Animator::getInteger(std::string_view name) const { return get(integers_, name); }

const AnimationController* Animator::resolve() {
    if (controller != resolvedName_) {
        resolvedName_ = controller;
        resolved_ = findAnimationController(controller);
        look_ = state_ = frame_ = 0;
        phase_ = 0;
    }
    return resolved_;
}

void Animator::advance(float seconds) {
    const AnimationController* c = resolve();
    if (!c) return;
    if (!c->lookParameter.empty()) {
        // An index with no look keeps the one shown, as a state machine without a matching
        // transition stays where it is.
        int wanted = getInteger(c->lookParameter);
        if (wanted >= 0 && wanted < static_cast<int>(c->looks.size())) look_ = wanted;
    }
    int next = std::clamp(c->chooseState(*this), 0, static_cast<int>(c->states.size()) - 1);
    if (next != state_) {
        state_ = next;
        phase_ = 0;
    }
    const AnimationState& s = c->states[static_cast<std::size_t>(state_)];
    float rate = s.framesPerSecond;
    if (s.followsSpeed)
        if (float speed = std::fabs(getFloat("Speed")); std::isfinite(speed))
            rate *= std::clamp(speed / referenceWalkSpeed, 0.5f, 2.0f);
    if (std::isfinite(seconds) && seconds > 0) {
        // fmod gives back a value already inside the cycle unchanged (it is exact), so only a
        // phase that passed the cycle's end pays for the division.
        float next = phase_ + seconds * rate, frames = static_cast<float>(s.frames);
        phase_ = std::fabs(next) < frames ? next : std::fmod(next, frames);
    }
    frame_ = std::clamp(static_cast<int>(phase_), 0, s.frames - 1);
}

const std::string& Animator::currentSprite() const {
    return resolved_ ? animationFrameName(*resolved_, look_, state_, frame_) : noSprite;
}

void Animator::update() {
    advance(engine().time().deltaTime());
    // The frame's name is looked up again only when the frame shown changes.
    if (!frameName_ || named_ != Shown{resolved_, look_, state_, frame_}) {
        frameName_ = &currentSprite();
        named_ = {resolved_, look_, state_, frame_};
    }
    const std::string& name = *frameName_;
    if (name.empty()) return;
    // Components stay as long as their object, so the renderer found once is kept; the handle
    // still answers gone with the object. Without one it is looked for again next frame.
    SpriteRenderer* renderer = renderer_.get();
    if (!renderer) {
        renderer_ = gameObject().getRef<SpriteRenderer>();
        renderer = renderer_.get();
    }
    if (renderer && renderer->sprite != name) renderer->sprite = name;
}

void Animator::describe(Fields& f) { f.field("controller", controller); }

}  // namespace zh
