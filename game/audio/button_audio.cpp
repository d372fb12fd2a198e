#include "game/audio/button_audio.h"

namespace zh::game {

void ButtonAudio::start() {
    if (GameObject* object = ButtonObject1.get()) Button1 = object->getRef<SoundSource>();
}

void ButtonAudio::ButtonGetsPressed() {
    // A press that comes before the first frame (the button of a panel just shown) finds its source too.
    if (!Button1) start();
    if (SoundSource* click = Button1.get(); click && !click->isPlaying()) click->play();
}

}  // namespace zh::game
