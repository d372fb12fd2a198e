/*
 * Turns platform events into the touch and key state that a frame reads. The feeding methods log
 * the event as well as change the state, and apply() goes through the same methods, so a replayed
 * event is logged again and acts like a live one. endFrame() must come after the frame's readers,
 * because it clears what holds for one frame.
 */
#include "platform/input/input.h"

#include <algorithm>

namespace zh {

namespace {
// One bit per key in enum order: space is 1, enter is 512. A 32-bit mask has room for values up to
// 31.
std::uint32_t bit(Key key) { return 1u << static_cast<unsigned>(key); }
}  // namespace

constexpr std::pair<std::string_view, Key> keyNames[] = {
    {"space", Key::space}, {"escape", Key::escape}, {"left", Key::left}, {"right", Key::right},
    {"up", Key::up},       {"down", Key::down},     {"a", Key::a},       {"d", Key::d},
    {"w", Key::w},         {"enter", Key::enter}};

Key keyFromName(std::string_view name) {
    for (auto [n, k] : keyNames)
        if (n == name) return k;
    return Key::unknown;
}

std::string_view keyName(Key key) {
    for (auto [n, k] : keyNames)
        if (k == key) return n;
    return "unknown";
}

bool Input::keyDown(Key key) const { return pressed_ & bit(key); }
bool Input::keyHeld(Key key) const { return held_ & bit(key); }

void Input::touchDown(std::int64_t finger, Vec2 position) {
    events_.push_back({InputEvent::Type::touchDown, finger, position, Key::unknown});
    // The finger may then have two entries until endFrame(); touchMove() skips the ended one, so
    // only the new touch follows it.
    for (Touch& t : touches_)
        if (t.finger == finger) t.phase = TouchPhase::ended;  // a finger never lifted starts again
    touches_.push_back({finger, position, TouchPhase::began});
}

void Input::touchMove(std::int64_t finger, Vec2 position) {
    events_.push_back({InputEvent::Type::touchMove, finger, position, Key::unknown});
    for (Touch& t : touches_)
        if (t.finger == finger && t.phase != TouchPhase::ended) {
            t.position = position;
            // A touch that moves in its first frame stays began, so readers don't miss its start.
            if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
        }
}

void Input::touchUp(std::int64_t finger) {
    events_.push_back({InputEvent::Type::touchUp, finger, {}, Key::unknown});
    // The touch keeps its last position; one that goes down and up within a frame is seen only as
    // ended.
    for (Touch& t : touches_)
        if (t.finger == finger) t.phase = TouchPhase::ended;
}

void Input::pressKey(Key key) {
    if (key == Key::unknown) return;
    events_.push_back({InputEvent::Type::keyDown, 0, {}, key});
    // A repeated press of a held key is logged but does not count as going down again.
    if (!keyHeld(key)) pressed_ |= bit(key);
    held_ |= bit(key);
}

void Input::releaseKey(Key key) {
    if (key == Key::unknown) return;
    events_.push_back({InputEvent::Type::keyUp, 0, {}, key});
    // pressed_ stays set, so a key tapped within one frame still shows in keyDown().
    held_ &= ~bit(key);
}

void Input::setScreenSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == screenWidth_ && height == screenHeight_) return;
    events_.push_back({InputEvent::Type::screenSize, 0, {float(width), float(height)}, Key::unknown});
    screenWidth_ = width;
    screenHeight_ = height;
}

void Input::apply(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::touchDown: touchDown(e.finger, e.position); break;
        case InputEvent::Type::touchMove: touchMove(e.finger, e.position); break;
        case InputEvent::Type::touchUp: touchUp(e.finger); break;
        case InputEvent::Type::keyDown: pressKey(e.key); break;
        case InputEvent::Type::keyUp: releaseKey(e.key); break;
        case InputEvent::Type::screenSize:
            setScreenSize(static_cast<int>(e.position.x), static_cast<int>(e.position.y));
            break;
    }
}

void Input::endFrame() {
    // Ended touches must go before the phases are reset, or they would live on as stationary.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::stationary;
    pressed_ = 0;
    events_.clear();
}

}  // namespace zh
