#pragma once
// Records Box2D's contact callbacks and delivers them to the behaviours once the step is over:
// Box2D forbids changing the world from inside its callbacks, and a behaviour may destroy, hide or
// move things in its onTriggerEnter.
#include <box2d/box2d.h>

#include <cstddef>
#include <vector>

#include "platform/core/game_object.h"

namespace zh {

struct ContactEvent {
    enum class Kind { triggerEnter, collisionEnter, collisionExit };
    Kind kind;
    Ref<GameObject> a;  // handles, because either object may be gone by the time of delivery
    Ref<GameObject> b;
};

class ContactRecorder final : public b2ContactListener {
public:
    ContactRecorder();
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Calls the hooks of both objects of every event recorded so far, skipping events whose
    // objects are gone (and begins whose objects are hidden). Events that the hooks cause are
    // kept for the next delivery.
    void deliver();
    std::size_t waiting() const { return recorded_.size(); }

private:
    void record(ContactEvent::Kind kind, b2Contact* contact);
    static void deliverOne(const ContactEvent& event);
    std::vector<ContactEvent> recorded_;
    std::vector<ContactEvent> delivering_;
};

}  // namespace zh
