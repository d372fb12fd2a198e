#include "platform/ui/ui_system.h"

#include <algorithm>
#include <climits>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/joystick.h"
#include "platform/ui/rect_transform.h"

namespace zh {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    fingers_.reserve(16);  // more fingers than a hand has, so touches never allocate
}

UiSystem::~UiSystem() = default;

int UiSystem::screenWidth() const { return std::max(engine_.screen().width, 1); }
int UiSystem::screenHeight() const { return std::max(engine_.screen().height, 1); }

void UiSystem::add(Widget& widget) {
    if (std::find(widgets_.begin(), widgets_.end(), &widget) == widgets_.end()) widgets_.push_back(&widget);
}

void UiSystem::remove(Widget& widget) { std::erase(widgets_, &widget); }

void UiSystem::add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    canvas.sequence_ = canvasSequence_++;
    canvases_.push_back(&canvas);
}

void UiSystem::remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::forget(Control& control) {
    for (Finger& f : fingers_)
        if (f.control == &control) f.control = nullptr;
}

void UiSystem::setExpanded(Dropdown* dropdown) {
    Dropdown* previous = expanded_;
    expanded_ = dropdown;
    if (previous && previous != dropdown) previous->hide();
}

void UiSystem::process(Input& input) {
    layout();
    readKeys(input);
    readTouches(input);
}

// Widgets are visited by index throughout: a handler may add widgets while the list is walked.
void UiSystem::layout() {
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence_ < b->sequence_;
    });
    for (std::size_t i = 0; i < widgets_.size(); ++i) {
        widgets_[i]->drawIndex_ = -1;
        widgets_[i]->beforeLayout();
    }
    int next = 0;
    for (Canvas* canvas : canvases_) {
        canvas->fit(screenWidth(), screenHeight());
        Vec2 half = canvas->size() * 0.5f;
        layoutObject(canvas->gameObject(), {{-half.x, -half.y}, {half.x, half.y}}, nullptr, next);
    }
    std::sort(widgets_.begin(), widgets_.end(), [](const Widget* a, const Widget* b) {
        return (a->drawIndex_ < 0 ? INT_MAX : a->drawIndex_) < (b->drawIndex_ < 0 ? INT_MAX : b->drawIndex_);
    });
    for (std::size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->afterLayout();
}

void UiSystem::layoutObject(GameObject& object, const Rect& local, const RectTransform* rect, int& next) {
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    for (const auto& component : object.components())
        if (auto* widget = dynamic_cast<Widget*>(component.get())) {
            widget->drawIndex_ = next++;
            widget->size_ = local.max - local.min;
            widget->pivot_ = pivot;
        }
    for (Transform* child : object.transform().children()) layoutTree(child->gameObject(), local, next);
}

// A child without a rectangle keeps its transform and passes its parent's size on, centred on
// itself; a child canvas is a root of its own.
void UiSystem::layoutTree(GameObject& object, const Rect& parent, int& next) {
    RectTransform* rect = nullptr;
    GridLayout* grid = nullptr;
    for (const auto& component : object.components()) {
        Component* c = component.get();
        if (dynamic_cast<Canvas*>(c)) return;
        if (!rect) rect = dynamic_cast<RectTransform*>(c);
        if (!grid) grid = dynamic_cast<GridLayout*>(c);
    }
    Rect local;
    if (rect) {
        rect->apply(parent);
        local = rect->localRect();
    } else {
        Vec2 half = (parent.max - parent.min) * 0.5f;
        local = {{-half.x, -half.y}, {half.x, half.y}};
    }
    if (grid) grid->arrange(local);
    layoutObject(object, local, rect, next);
}

void UiSystem::readKeys(Input& input) {
    for (std::size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->readKeys(input);
}

UiSystem::Finger* UiSystem::finger(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void UiSystem::readTouches(Input& input) {
    for (Finger& f : fingers_) f.present = false;
    for (std::size_t i = 0; i < input.touches().size(); ++i) {
        Touch t = input.touches()[i];
        touch(t.finger, t.position, t.phase == TouchPhase::began, t.phase == TouchPhase::moved,
              t.phase == TouchPhase::ended);
    }
    // A finger the platform dropped without lifting it lets go of its control.
    for (std::size_t i = 0; i < fingers_.size();) {
        if (fingers_[i].present) {
            ++i;
            continue;
        }
        Control* control = fingers_[i].control;
        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        if (control) control->pointerCancel();
    }
}

// Each call into a control may run handlers that end controls, so the finger is looked up again
// after every call rather than kept.
void UiSystem::touch(std::int64_t id, Vec2 at, bool began, bool moved, bool ended) {
    if (!finger(id)) {
        fingers_.push_back({id, nullptr, true});
        // A finger first seen while already moving went down before this interface existed.
        if (!began && !ended) return;
        Control* control = expanded_ ? expanded_ : controlAt(at);
        finger(id)->control = control;
        if (control) control->pointerDown(at);
    } else if (moved) {
        if (Control* control = finger(id)->control) control->pointerMove(at);
    }
    Finger* f = finger(id);
    if (!f) return;
    f->present = true;
    if (!ended) return;
    Control* control = f->control;
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    if (control) control->pointerUp(at);
}

Widget* UiSystem::widgetAt(Vec2 point) const {
    Widget* best = nullptr;
    for (Widget* w : widgets_)
        if (w->shown() && w->catchesTouches() && (!best || w->drawIndex_ > best->drawIndex_) &&
            w->hitRect().contains(point))
            best = w;
    return best;
}

Control* UiSystem::resolve(Widget& hit) const {
    if (auto* control = dynamic_cast<Control*>(&hit)) return control->interactable ? control : nullptr;
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (auto* control = object.get<Control>()) return control->interactable ? control : nullptr;
        for (Widget* w : widgets_)
            if (auto* joystick = dynamic_cast<Joystick*>(w); joystick && joystick->background.get() == &object)
                return joystick->interactable ? joystick : nullptr;
    }
    return nullptr;
}

Control* UiSystem::controlAt(Vec2 point) const {
    Widget* hit = widgetAt(point);
    return hit ? resolve(*hit) : nullptr;
}

std::string UiSystem::blockedReason(Control& control) {
    layout();
    if (!control.shown()) return "hidden";
    if (!control.interactable) return "not interactable";
    Rect area = control.hitRect();
    Rect visible{{std::max(area.min.x, 0.0f), std::max(area.min.y, 0.0f)},
                 {std::min(area.max.x, float(screenWidth())), std::min(area.max.y, float(screenHeight()))}};
    if (visible.max.x < visible.min.x || visible.max.y < visible.min.y) return "off screen";
    if (expanded_ && expanded_ != &control) return "covered by the open list of " + expanded_->gameObject().path();
    Vec2 centre = visible.center();
    if (controlAt(centre) == &control) return {};
    Widget* top = widgetAt(centre);
    return top ? "covered by " + top->gameObject().path() : "not reachable";
}

bool UiSystem::click(Button& button) { return button.click(); }

}  // namespace zh
