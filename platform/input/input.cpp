#include "platform/input/input.h"

#include <algorithm>

namespace zh {

namespace {
std::uint32_t bit(Key key) { return 1u << static_cast<unsigned>(key); }
}  // namespace

Key keyFromName(std::string_view name) {
    static constexpr std::pair<std::string_view, Key> names[] = {
        {"space", Key::space}, {"escape", Key::escape}, {"left", Key::left}, {"right", Key::right},
        {"up", Key::up},       {"down", Key::down},     {"a", Key::a},       {"d", Key::d},
        {"w", Key::w},         {"enter", Key::enter}};
    for (auto [n, k] : names)
        if (n == name) return k;
    return Key::unknown;
}

bool Input::keyDown(Key key) const { return pressed_ & bit(key); }
bool Input::keyHeld(Key key) const { return held_ & bit(key); }

void Input::touchDown(std::int64_t finger, Vec2 position) {
    touchUp(finger);  // a finger that was never lifted starts again
    touches_.push_back({finger, position, TouchPhase::began});
}

void Input::touchMove(std::int64_t finger, Vec2 position) {
    for (Touch& t : touches_)
        if (t.finger == finger && t.phase != TouchPhase::ended) {
            t.position = position;
            if (t.phase != TouchPhase::began) t.phase = TouchPhase::moved;
        }
}

void Input::touchUp(std::int64_t finger) {
    for (Touch& t : touches_)
        if (t.finger == finger) t.phase = TouchPhase::ended;
}

void Input::pressKey(Key key) {
    if (key == Key::unknown) return;
    if (!keyHeld(key)) pressed_ |= bit(key);
    held_ |= bit(key);
}

void Input::releaseKey(Key key) { held_ &= ~bit(key); }

void Input::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 1);
    screenHeight_ = std::max(height, 1);
}

void Input::endFrame() {
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::ended; });
    for (Touch& t : touches_) t.phase = TouchPhase::stationary;
    pressed_ = 0;
}

}  // namespace zh
