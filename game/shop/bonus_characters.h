#pragma once
// The three special characters of the character shop. The one-time gift panel hands them out
// (`freefrankensteinscript`); the earned-characters record notes the finishes of levels 5 and 10
// for good (`FrankensteinUnlock`, one per process, kept across scene loads); the lock display on
// the shop shows Frankensteinblue and Frankensteinbluegreen locked or selectable
// (`FrankensteinUnlocker`).
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class freefrankensteinscript : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;   // loads the gift switch; shows the gift panel until it is confirmed
    void update() override;  // writes the switch back (the shops save it)

    void ClaimButtonGetsPressed();  // the gift panel gives way to the panel after it
    void OkButtonGetsPressed();     // confirms the gift: the special pages join the browser

    Ref<GameObject> FreeFrankensteinPacket;  // the gift panel
    Ref<GameObject> NewChallengePacket;      // the panel that follows it
};

class FrankensteinUnlock : public Behaviour {
public:
    void describe(Fields& f) override;
    // The first record of the process stays and is kept across scene loads; a later copy (the
    // start scene loaded again) turns itself off, so that exactly one loads, watches and writes.
    void awake() override;
    void start() override;
    void update() override;  // writes both keys, then notes a finish of level 5 or 10

    // The shop button: hands the earned record to the lock display. Any copy answers for the
    // live record, so a button of a reloaded start scene still reaches it.
    void ShopButtonGetsPressed();

    static FrankensteinUnlock* instance();  // the live record, or nullptr

    float Frankenstein2Unlocker = 0;  // 1 once level 5 was finished, in any process
    float Frankenstein3Unlocker = 0;  // 1 once level 10 was finished
};

class FrankensteinUnlocker : public Behaviour {
public:
    void describe(Fields& f) override;
    // Loads the display states as soon as the object is made, so a shop button pressed in the
    // scene's first frame is not undone by a later load.
    void awake() override;
    void update() override;  // writes both keys, then shows each character locked or unlocked

    Ref<GameObject> Frankenstein2Unlock;        // shown while Frankensteinblue is locked
    Ref<GameObject> Frankenstein2SelectButton;  // shown once it is unlocked
    Ref<GameObject> Frankenstein3Unlock;        // the same for Frankensteinbluegreen
    Ref<GameObject> Frankenstein3SelectButton;

private:
    static void advance(float& state, const Ref<GameObject>& lock, const Ref<GameObject>& selectButton);
};

}  // namespace zh::game
