#pragma once
// A button's click: plays the click source of ButtonObject1 when pressed, unless that click is
// still sounding, so a quick double tap clicks once.
#include "platform/audio/sound_source.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class ButtonAudio : public Behaviour {
public:
    void describe(Fields& f) override {
        f.field("ButtonObject1", ButtonObject1);
        f.handler("ButtonGetsPressed", &ButtonAudio::ButtonGetsPressed);
    }
    void start() override;  // looks up the click source once
    void ButtonGetsPressed();

    Ref<GameObject> ButtonObject1;  // carries the click source

private:
    Ref<SoundSource> Button1;
};

}  // namespace zh::game
