/*
 * Turns SDL events into key, pointer and touch calls on the engine's Input, and passes lifecycle,
 * display and window events to the engine, the renderer and the window. Window::handle takes one
 * event at a time and first drops player input while takesInput_ is false. Keys and buttons go
 * through two lookups that share the engine's keys; the stick goes through StickKeys, which
 * remembers the held direction between events.
 */
#include "platform/render/sdl_input.h"

#include <algorithm>

#include "platform/render/window.h"

namespace zh {

namespace {
constexpr float pressAt = 0.5f;    // stick deflection that presses
constexpr float releaseAt = 0.3f;  // and below which it lets go
}  // namespace

// Several SDL keys may give one engine key: Android's back button acts as Escape, and both Enter
// keys are one.
Key keyFromSdl(SDL_Keycode key) {
    static constexpr std::pair<SDL_Keycode, Key> keys[] = {
        {SDLK_SPACE, Key::space}, {SDLK_ESCAPE, Key::escape}, {SDLK_AC_BACK, Key::escape},
        {SDLK_LEFT, Key::left},   {SDLK_RIGHT, Key::right},   {SDLK_UP, Key::up},
        {SDLK_DOWN, Key::down},   {SDLK_a, Key::a},           {SDLK_d, Key::d},
        {SDLK_w, Key::w},         {SDLK_RETURN, Key::enter},  {SDLK_KP_ENTER, Key::enter}};
    for (auto [sdlKey, k] : keys)
        if (sdlKey == key) return k;
    return Key::unknown;
}

Key keyFromControllerButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return Key::space;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::right;
        case SDL_CONTROLLER_BUTTON_START: return Key::escape;
        case SDL_CONTROLLER_BUTTON_B: return Key::escape;
        default: return Key::unknown;
    }
}

// With nothing held, 0.6 presses the positive key, a fall to 0.4 keeps it because neither
// threshold is crossed, and 0.2 lets it go.
void StickKeys::update(float value, Input& input) {
    int want = held_;
    if (value <= -pressAt) want = -1;
    else if (value >= pressAt) want = 1;
    else if (std::abs(value) < releaseAt) want = 0;
    if (want == held_) return;
    // Released before the other is pressed, so a stick thrown from one side to the other in a
    // single event never holds both keys.
    if (held_ != 0) input.releaseKey(held_ < 0 ? negative_ : positive_);
    if (want != 0) input.pressKey(want < 0 ? negative_ : positive_);
    held_ = want;
}

namespace {
// Quit, lifecycle, window, display and controller plug events are left out, so they are handled
// even while the window takes no input.
bool isPlayerInput(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN: case SDL_KEYUP:
        case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN: case SDL_FINGERMOTION: case SDL_FINGERUP:
        case SDL_CONTROLLERBUTTONDOWN: case SDL_CONTROLLERBUTTONUP: case SDL_CONTROLLERAXISMOTION:
            return true;
        default: return false;
    }
}
}  // namespace

void Window::handle(const SDL_Event& e) {
    Input& input = engine_->input();
    if (!takesInput_ && isPlayerInput(e)) return;
    switch (e.type) {
        case SDL_QUIT: engine_->quit(); break;
        case SDL_APP_TERMINATING:
            // Told before quit().
            tell(Lifecycle::terminating);
            engine_->quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND: tell(Lifecycle::background); break;
        case SDL_APP_DIDENTERFOREGROUND: tell(Lifecycle::foreground); break;
        // What the last frame left on the screen or in the kept texture is gone.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET: renderer_->forgetFrame(); break;
        case SDL_WINDOWEVENT:
            // Another display may have another refresh rate, which the pacer follows.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                readScreenSize();
            // A window of a new size has a new surface, whatever its address.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->forgetFrame();
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.setPointer(std::nullopt);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) tell(Lifecycle::focusLost);
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) tell(Lifecycle::focusGained);
            // Minimizing and restoring on a desktop count as going to the background and back, as
            // on a phone.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) tell(Lifecycle::background);
            if (e.window.event == SDL_WINDOWEVENT_RESTORED) tell(Lifecycle::foreground);
            break;
        case SDL_DISPLAYEVENT: listDisplayModes(); break;
        case SDL_KEYDOWN:
            // F11 and Alt+Enter switch full screen, as in most desktop games; the game never sees them.
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  ((e.key.keysym.mod & KMOD_ALT) && e.key.keysym.sym == SDLK_RETURN))) {
                // Only the flag changes here. Repeats are excluded, so holding the key switches
                // once.
                engine_->screen().fullScreen = !engine_->screen().fullScreen;
                break;
            }
            if (!e.key.repeat) input.pressKey(keyFromSdl(e.key.keysym.sym));
            break;
        case SDL_KEYUP: input.releaseKey(keyFromSdl(e.key.keysym.sym)); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also sends mouse events made from touches, marked SDL_TOUCH_MOUSEID. They are
            // skipped here and below, since the finger events already report the same touch.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                // A pressed mouse is a finger, not a hovering pointer; the pointer returns with
                // the first motion after the button is up.
                input.setPointer(std::nullopt);
                input.touchDown(mouseFinger, pixelsFromWindow(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            if (e.motion.state & SDL_BUTTON_LMASK) input.touchMove(mouseFinger, pixelsFromWindow(e.motion.x, e.motion.y));
            else input.setPointer(pixelsFromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) input.touchUp(mouseFinger);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION: {
            // Touch positions come as fractions of the window.
            Vec2 at{e.tfinger.x * applied_.width, (1 - e.tfinger.y) * applied_.height};
            if (e.type == SDL_FINGERDOWN) input.touchDown(e.tfinger.fingerId, at);
            else input.touchMove(e.tfinger.fingerId, at);
            break;
        }
        case SDL_FINGERUP: input.touchUp(e.tfinger.fingerId); break;
        case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // On removal `which` is the joystick's instance id, while on adding it is a device
            // index, so the open controllers are compared by instance id. Erasing the handle
            // closes the controller.
            std::erase_if(controllers_, [&](const sdl::GameController& c) {
                return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == e.cdevice.which;
            });
            break;
        case SDL_CONTROLLERBUTTONDOWN: input.pressKey(keyFromControllerButton(e.cbutton.button)); break;
        case SDL_CONTROLLERBUTTONUP: input.releaseKey(keyFromControllerButton(e.cbutton.button)); break;
        case SDL_CONTROLLERAXISMOTION:
            // Axis values run from -32768 to 32767, so 16384 is just enough to press and 9830 just
            // low enough to let go. The far left gives slightly less than -1, which the thresholds
            // absorb.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.update(e.caxis.value / 32767.0f, input);
            break;
        default: break;
    }
}

}  // namespace zh
