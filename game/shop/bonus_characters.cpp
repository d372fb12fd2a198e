/*
 * Moves three unlocks between the store, the shared values and the panels. The gift switch stays 0
 * until the OK button sets it to 1. The earned record outlives scene loads and watches the finish
 * markers; the shop button copies it into the shared display states, which the lock display turns
 * into visible objects. Record and display use separate keys, the record's ending in ".2". The
 * values are set in the store every frame, but nothing here calls Save.
 */
#include "game/shop/bonus_characters.h"

#include "game/progress/labels.h"
#include "game/state/save_store.h"
#include "game/state/shared_values.h"
#include "platform/engine/engine.h"

namespace zh::game {

void freefrankensteinscript::describe(Fields& f) {
    f.field("FreeFrankensteinPacket", FreeFrankensteinPacket).field("NewChallengePacket", NewChallengePacket);
    f.handler("ClaimButtonGetsPressed", &freefrankensteinscript::ClaimButtonGetsPressed)
        .handler("OkButtonGetsPressed", &freefrankensteinscript::OkButtonGetsPressed);
}

void freefrankensteinscript::start() {
    // Bound by reference, so the loaded value lands in the shared state, which update() writes
    // back and LookShop reads for its page count.
    float& gift = shared.freefrankensteinscript.FirstTimePlayAfterUpdate;
    gift = SaveStore(engine()).GetFloat("FirstTimePlayAfterUpdate");
    if (gift == 0) setShown(FreeFrankensteinPacket, true);
}

void freefrankensteinscript::update() {
    SaveStore(engine()).SetFloat("FirstTimePlayAfterUpdate", shared.freefrankensteinscript.FirstTimePlayAfterUpdate);
}

void freefrankensteinscript::ClaimButtonGetsPressed() {
    setShown(FreeFrankensteinPacket, false);
    setShown(NewChallengePacket, true);
}

void freefrankensteinscript::OkButtonGetsPressed() {
    setShown(NewChallengePacket, false);
    // Only this press ends the gift. A player who claims but leaves before OK still has 0 stored
    // and meets the gift panel again at the next start.
    shared.freefrankensteinscript.FirstTimePlayAfterUpdate = 1;
}

FrankensteinUnlock* FrankensteinUnlock::instance() {
    // The shared handle is typed as Behaviour, so it has to be cast back; a null pointer passes
    // through the cast as null.
    return dynamic_cast<FrankensteinUnlock*>(shared.FrankensteinUnlock.instance.get());
}

void FrankensteinUnlock::describe(Fields& f) {
    f.field("Frankenstein2Unlocker", Frankenstein2Unlocker).field("Frankenstein3Unlocker", Frankenstein3Unlocker);
    f.handler("ShopButtonGetsPressed", &FrankensteinUnlock::ShopButtonGetsPressed);
}

void FrankensteinUnlock::awake() {
    FrankensteinUnlock* live = instance();
    if (live && live != this) {
        enabled = false;  // its button handler still reaches the live record
        return;
    }
    shared.FrankensteinUnlock.instance = Ref<Behaviour>(this, gameObject().id());
    engine().scenes().keepAcrossLoads(gameObject());
}

void FrankensteinUnlock::start() {
    SaveStore store(engine());
    Frankenstein2Unlocker = store.GetFloat("FrankensteinUnlocker2.2");
    Frankenstein3Unlocker = store.GetFloat("FrankensteinUnlocker3.2");
}

void FrankensteinUnlock::update() {
    SaveStore store(engine());
    // Written before the markers are read, so a finish noticed in this step reaches the store in
    // the next one.
    store.SetFloat("FrankensteinUnlocker2.2", Frankenstein2Unlocker);
    store.SetFloat("FrankensteinUnlocker3.2", Frankenstein3Unlocker);
    // The argument is the finish class, not the level: class 6 serves level 5. The record is only
    // ever raised here, so it stays 1 when the marker goes back to 0.
    if (shared.FinishControllerLevel(6).unlockMarker == 1) Frankenstein2Unlocker = 1;   // level 5 finished
    if (shared.FinishControllerLevel(10).unlockMarker == 1) Frankenstein3Unlocker = 1;  // level 10 finished
}

void FrankensteinUnlock::ShopButtonGetsPressed() {
    FrankensteinUnlock* live = instance();
    if (!live) live = this;
    // Replaces whatever the display state was. With a record of 1, a state of 2 becomes 1 again,
    // so the next scene's objects are switched to unlocked afresh; with a record of 0 the
    // character shows as locked.
    shared.FrankensteinUnlocker.FrankensteinUnlocker2 = live->Frankenstein2Unlocker;
    shared.FrankensteinUnlocker.FrankensteinUnlocker3 = live->Frankenstein3Unlocker;
}

void FrankensteinUnlocker::describe(Fields& f) {
    f.field("Frankenstein2Unlock", Frankenstein2Unlock)
        .field("Frankenstein2SelectButton", Frankenstein2SelectButton)
        .field("Frankenstein3Unlock", Frankenstein3Unlock)
        .field("Frankenstein3SelectButton", Frankenstein3SelectButton);
}

// A state of 1 already waiting (passed by the shop button or a finish) is an unlock still to be
// shown; the stored state must not take its place.
void FrankensteinUnlocker::awake() {
    SaveStore store(engine());
    auto& states = shared.FrankensteinUnlocker;
    if (states.FrankensteinUnlocker2 != 1) states.FrankensteinUnlocker2 = store.GetFloat("FrankensteinUnlocker2");
    if (states.FrankensteinUnlocker3 != 1) states.FrankensteinUnlocker3 = store.GetFloat("FrankensteinUnlocker3");
}

void FrankensteinUnlocker::update() {
    SaveStore store(engine());
    auto& states = shared.FrankensteinUnlocker;
    // The states are written before advance() changes them: a state of 1 is stored as 1 in this
    // frame and as 2 in the next.
    store.SetFloat("FrankensteinUnlocker2", states.FrankensteinUnlocker2);
    store.SetFloat("FrankensteinUnlocker3", states.FrankensteinUnlocker3);
    advance(states.FrankensteinUnlocker2, Frankenstein2Unlock, Frankenstein2SelectButton);
    advance(states.FrankensteinUnlocker3, Frankenstein3Unlock, Frankenstein3SelectButton);
}

// 1: show unlocked once and move to 2; 0: show locked; 2 or anything else: leave as it is.
void FrankensteinUnlocker::advance(float& state, const Ref<GameObject>& lock, const Ref<GameObject>& selectButton) {
    if (state == 1) {
        setShown(lock, false);
        setShown(selectButton, true);
        // The parameter refers to the shared state, so the change lasts beyond this call and the
        // objects are not switched again every frame.
        state = 2;
    } else if (state == 0) {
        setShown(lock, true);
        setShown(selectButton, false);
    }
}

}  // namespace zh::game
