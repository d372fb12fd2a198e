#include "platform/ui/focus.h"

#include <cmath>
#include <limits>

#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/joystick.h"
#include "platform/ui/ui_system.h"

namespace zh {

namespace {
struct FocusStep {
    Key key;
    Vec2 direction;  // screen pixels, y up
};
constexpr FocusStep steps[] = {{Key::left, {-1, 0}}, {Key::right, {1, 0}}, {Key::up, {0, 1}}, {Key::down, {0, -1}}};

// A joystick reads keys, so only the few widgets that do are asked.
bool joystickShown(const UiSystem& ui) {
    for (const Widget* w : ui.keyReaders())
        if (w->shown() && dynamic_cast<const Joystick*>(w)) return true;
    return false;
}

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

void Focus::forget(const Control& control) {
    if (button_ == &control) {
        button_ = nullptr;
        visible_ = false;
    }
}

Button* Focus::pick(UiSystem& ui, Vec2 direction) const {
    bool from = button_ && ui.reachable(*button_);
    Vec2 origin = from ? button_->hitRect().center() : Vec2{};
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (Widget* w : ui.widgets()) {
        auto* candidate = dynamic_cast<Button*>(w);
        if (!candidate || candidate == button_ || !ui.reachable(*candidate)) continue;
        Vec2 centre = candidate->hitRect().center();
        float score = 0;
        if (from) {
            // Ahead in the arrow's direction, the nearest first, a sideways step costing double.
            Vec2 d = centre - origin;
            float along = dot(d, direction);
            if (along <= 1) continue;
            score = along + 2 * std::fabs(dot(d, {-direction.y, direction.x}));
        } else {
            // No focus yet: the first button in reading order, top to bottom, left to right.
            score = -centre.y * 4 + centre.x;
        }
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

void Focus::update(UiSystem& ui, const Input& input) {
    for (const Touch& t : input.touches())
        if (t.phase == TouchPhase::began) visible_ = false;
    // A focused button that closed with its panel, or went, takes the focus with it until the next arrow.
    bool joystick = joystickShown(ui);
    if (joystick || !button_ || !ui.reachable(*button_)) visible_ = false;
    if (joystick) return;
    for (const FocusStep& step : steps) {
        if (!input.keyDown(step.key)) continue;
        bool lost = !button_ || !ui.reachable(*button_);
        // The first arrow only shows where the focus stands; later ones move it.
        if (lost || visible_)
            if (Button* next = pick(ui, lost ? Vec2{} : step.direction)) button_ = next;
        visible_ = button_ != nullptr;
        return;
    }
    if (!visible_) return;
    for (Key press : {Key::enter, Key::space})
        if (input.keyDown(press) && ui.claimKey(press)) {
            button_->click();
            return;
        }
}

}  // namespace zh
