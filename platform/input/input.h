#pragma once
// The input of one frame: touches tracked per finger (the mouse is one more finger), keys, and
// the screen size. The window or the script runner fills it before the frame; behaviours and the
// user interface read it.
#include <cstdint>
#include <string_view>
#include <optional>
#include <vector>

#include "platform/core/math.h"

namespace zh {

enum class Key { space, escape, left, right, up, down, a, d, w, enter, unknown };
Key keyFromName(std::string_view name);  // "space", "escape", "left", ... ; unknown otherwise
std::string_view keyName(Key key);        // the name keyFromName reads; "unknown" for unknown

enum class TouchPhase { began, moved, stationary, ended };

// One raw input event as the platform delivered it; a frame's events can be recorded and replayed.
struct InputEvent {
    enum class Type : std::uint8_t { touchDown, touchMove, touchUp, keyDown, keyUp, screenSize };
    Type type = Type::touchDown;
    std::int64_t finger = 0;  // touch events
    Vec2 position;            // touch events: screen pixels; screenSize: width and height
    Key key = Key::unknown;   // key events
};

struct Touch {
    std::int64_t finger = 0;  // stable while the finger is down
    Vec2 position;            // screen pixels, origin bottom-left
    TouchPhase phase = TouchPhase::began;
};

class Input {
public:
    // This frame's touches, in the order the fingers went down; an ended touch is listed in the
    // frame it lifts and is gone in the next.
    const std::vector<Touch>& touches() const { return touches_; }
    bool keyDown(Key key) const;  // went down in this frame
    bool anyKeyDown() const { return pressed_ != 0; }  // some key went down in this frame
    bool keyHeld(Key key) const;  // is down
    int screenWidth() const { return screenWidth_; }    // pixels
    int screenHeight() const { return screenHeight_; }  // pixels
    // Where a mouse points while no button is held (screen pixels), for hover looks only: no rule
    // reads it, and recordings leave it out. Empty without a mouse over the window.
    std::optional<Vec2> pointer() const { return pointer_; }
    void setPointer(std::optional<Vec2> at) { pointer_ = at; }

    // Platform side.
    void touchDown(std::int64_t finger, Vec2 position);
    void touchMove(std::int64_t finger, Vec2 position);
    void touchUp(std::int64_t finger);
    void pressKey(Key key);
    void releaseKey(Key key);
    void setScreenSize(int width, int height);
    void apply(const InputEvent& event);  // any of the above, as one event
    // This frame's raw events in arrival order (for recording); cleared by endFrame.
    const std::vector<InputEvent>& events() const { return events_; }
    void endFrame();  // drops ended touches, this frame's key presses and its event list

private:
    std::optional<Vec2> pointer_;
    std::vector<Touch> touches_;
    std::vector<InputEvent> events_;
    std::uint32_t held_ = 0;
    std::uint32_t pressed_ = 0;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace zh
