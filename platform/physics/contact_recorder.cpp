#include "platform/physics/contact_recorder.h"

#include "platform/core/scene.h"
#include "platform/physics/collider.h"

namespace zh {

namespace {
Collider* colliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
}
}  // namespace

ContactRecorder::ContactRecorder() {
    recorded_.reserve(64);
    delivering_.reserve(64);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    record(trigger ? ContactEvent::Kind::triggerEnter : ContactEvent::Kind::collisionEnter, contact);
}

void ContactRecorder::EndContact(b2Contact* contact) {
    // Triggers report only their begin.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    record(ContactEvent::Kind::collisionExit, contact);
}

void ContactRecorder::record(ContactEvent::Kind kind, b2Contact* contact) {
    Collider* a = colliderOf(contact->GetFixtureA());
    Collider* b = colliderOf(contact->GetFixtureB());
    if (!a || !b) return;
    // An object that is being destroyed already answers "gone" through its handle.
    recorded_.push_back({kind, a->gameObject().ref(), b->gameObject().ref()});
}

void ContactRecorder::deliver() {
    delivering_.swap(recorded_);
    for (const ContactEvent& event : delivering_) deliverOne(event);
    delivering_.clear();
}

void ContactRecorder::deliverOne(const ContactEvent& event) {
    GameObject* a = event.a.get();
    GameObject* b = event.b.get();
    if (!a || !b) return;
    using Kind = ContactEvent::Kind;
    // An end is still delivered when the other side was hidden: hiding is what ended it.
    if (event.kind != Kind::collisionExit && (!a->activeInHierarchy() || !b->activeInHierarchy())) return;
    auto send = event.kind == Kind::triggerEnter     ? &Scene::sendTriggerEnter
                : event.kind == Kind::collisionEnter ? &Scene::sendCollisionEnter
                                                     : &Scene::sendCollisionExit;
    send(*a, *b);
    // The first side's hooks may have hidden or destroyed either object; the scene skips what no
    // longer runs, and the objects themselves stay until the end of the frame.
    if (event.a.get() && event.b.get()) send(*b, *a);
}

}  // namespace zh
