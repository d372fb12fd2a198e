#pragma once
// How SDL's keys, gamepad buttons and sticks become the engine's keys. The gamepad drives the same
// keys as the keyboard, so it moves the same joystick handle and presses the same buttons.
#include <SDL.h>

#include "platform/input/input.h"

namespace zh {

Key keyFromSdl(SDL_Keycode key);                          // Key::unknown for keys the game ignores
Key keyFromControllerButton(Uint8 button);                // south is jump, start is escape
inline constexpr std::int64_t mouseFinger = INT64_MIN;    // the mouse's finger id, unlike any touch

// A stick axis as a pair of keys, with a gap between pressing and letting go so that a stick
// resting near the threshold does not chatter.
class StickKeys {
public:
    StickKeys(Key negative, Key positive) : negative_(negative), positive_(positive) {}
    void update(float value, Input& input);  // value -1..1
private:
    Key negative_, positive_;
    int held_ = 0;  // -1, 0 or 1
};

}  // namespace zh
