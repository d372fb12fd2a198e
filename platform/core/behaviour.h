#pragma once
// The base of the game's behaviours. Override only the hooks you need: the engine calls a hook only
// for types that define it, so an object without update() costs nothing per frame.
#include <type_traits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace zh {

class Fields;

enum Hook : unsigned {
    hookAwake = 1u << 0,
    hookStart = 1u << 1,
    hookUpdate = 1u << 2,
    hookFixedUpdate = 1u << 3,
    hookTriggerEnter = 1u << 4,
    hookCollisionEnter = 1u << 5,
    hookCollisionExit = 1u << 6,
    hookDestroy = 1u << 7,
};

class Behaviour : public Component {
public:
    virtual void awake() {}                             // when the object is first active
    virtual void start() {}                             // once, before the first update
    virtual void update() {}                            // every frame
    virtual void fixedUpdate() {}                       // every fixed step of 0.02 s
    virtual void onTriggerEnter(GameObject& /*other*/) {}    // a trigger contact began
    virtual void onCollisionEnter(GameObject& /*other*/) {}  // a collision began
    virtual void onCollisionExit(GameObject& /*other*/) {}   // a collision ended
    virtual void onDestroy() {}                         // the object goes (only if it woke)

    bool enabled = true;  // a disabled behaviour runs no hooks
    unsigned hooks() const { return hooks_; }
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Runs hooks only while enabled, awake and in the active hierarchy.
    bool running() const { return enabled && awoken_ && gameObject().activeInHierarchy(); }

private:
    friend class Scene;
    friend void setBehaviourHooks(Component&, unsigned);
    unsigned hooks_ = 0;
    bool awoken_ = false;
    bool started_ = false;
};

// The hooks type T defines itself (not inherited from Behaviour).
template <class T>
constexpr unsigned behaviourHooks() {
    unsigned h = 0;
    using B = Behaviour;
    if constexpr (!std::is_same_v<decltype(&T::awake), void (B::*)()>) h |= hookAwake;
    if constexpr (!std::is_same_v<decltype(&T::start), void (B::*)()>) h |= hookStart;
    if constexpr (!std::is_same_v<decltype(&T::update), void (B::*)()>) h |= hookUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (B::*)()>) h |= hookFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::onTriggerEnter), void (B::*)(GameObject&)>) h |= hookTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionEnter), void (B::*)(GameObject&)>) h |= hookCollisionEnter;
    if constexpr (!std::is_same_v<decltype(&T::onCollisionExit), void (B::*)(GameObject&)>) h |= hookCollisionExit;
    if constexpr (!std::is_same_v<decltype(&T::onDestroy), void (B::*)()>) h |= hookDestroy;
    return h;
}

void setBehaviourHooks(Component& c, unsigned hooks);  // notes the hooks a behaviour defines

}  // namespace zh
