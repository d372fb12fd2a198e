/*
 * Lays out the interface and carries keys and touches to its controls. Components join and leave
 * flat lists; process() first lets widgets prepare, then, if anything differs from the noted
 * layout, walks the canvases' object trees to place rectangles and number the widgets in drawing
 * order. Keys, touches and hit-testing rely on that numbering, so layout comes first in a frame.
 * Each finger stays bound to the control it went down on until it lifts or disappears. Controls
 * may run handlers that add or remove parts of the interface, so loops that call them use indexes
 * and look pointers up again.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <climits>

#include "platform/core/game_object.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_service.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/grid_layout.h"
#include "platform/ui/rect_transform.h"

namespace zh {

UiSystem::UiSystem(Engine& engine) : engine_(engine) {
    fingers_.reserve(16);  // more fingers than a hand has, so touches never allocate
}

UiSystem::~UiSystem() = default;

// At least 1, even when the screen reports a width of 0.
int UiSystem::screenWidth() const { return std::max(engine_.screen().width, 1); }
int UiSystem::screenHeight() const { return std::max(engine_.screen().height, 1); }

namespace {
// Adding an item twice keeps one entry, but still makes the layout due.
template <class T>
void join(std::vector<T*>& list, T& item, bool& due) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
    due = true;
}
template <class T>
void leave(std::vector<T*>& list, T& item, bool& due) {
    if (std::erase(list, &item) > 0) due = true;
}
}  // namespace

void UiSystem::add(Widget& widget) {
    bool joined = std::find(widgets_.begin(), widgets_.end(), &widget) == widgets_.end();
    join(widgets_, widget, layoutDue_);
    // Only a newly joined widget enters the per-frame lists; a second entry would have it called
    // twice a frame.
    if (joined) joinFrameCalls(widget);
}
// The lists hold plain pointers, so a widget has to leave each of them, and its object's node,
// before it ends.
void UiSystem::remove(Widget& widget) {
    leave(widgets_, widget, layoutDue_);
    std::erase(beforeLayoutWidgets_, &widget);
    std::erase(keyWidgets_, &widget);
    if (auto it = nodes_.find(&widget.gameObject()); it != nodes_.end()) std::erase(it->second.widgets, &widget);
}
void UiSystem::add(RectTransform& rect) { join(rects_, rect, layoutDue_); }
void UiSystem::remove(RectTransform& rect) {
    leave(rects_, rect, layoutDue_);
    std::erase(shownRects_, &rect);
    if (auto it = nodes_.find(&rect.gameObject()); it != nodes_.end() && it->second.rect == &rect) it->second.rect = nullptr;
}
void UiSystem::add(GridLayout& grid) { join(grids_, grid, layoutDue_); }
void UiSystem::remove(GridLayout& grid) {
    leave(grids_, grid, layoutDue_);
    if (auto it = nodes_.find(&grid.gameObject()); it != nodes_.end() && it->second.grid == &grid) it->second.grid = nullptr;
}

void UiSystem::add(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) != canvases_.end()) return;
    // The sequence number settles the order of canvases with equal sortOrder: the one that joined
    // later is drawn later.
    canvas.sequence_ = canvasSequence_++;
    canvases_.push_back(&canvas);
    layoutDue_ = true;
}

void UiSystem::remove(Canvas& canvas) {
    leave(canvases_, canvas, layoutDue_);
    if (auto it = nodes_.find(&canvas.gameObject()); it != nodes_.end() && it->second.canvas == &canvas)
        it->second.canvas = nullptr;
}

void UiSystem::forget(Control& control) {
    // The finger keeps its entry with no control. Erasing the entry would make a finger still held
    // down look like a new one.
    for (Finger& f : fingers_)
        if (f.control == &control) f.control = nullptr;
    for (Widget* w : widgets_) {
        // Widgets that outlive the control would otherwise keep pointing at it until the next
        // layout.
        if (w->objectControl_ == &control) w->objectControl_ = nullptr;
        if (w->poppingControl_ == &control) w->poppingControl_ = nullptr;
    }
    focus_.forget(control);
}

void UiSystem::setExpanded(Dropdown* dropdown) {
    Dropdown* previous = expanded_;
    // Replaced before the previous list is hidden, so whatever hide() runs already sees the new
    // one. Passing the same dropdown again hides nothing.
    expanded_ = dropdown;
    if (previous && previous != dropdown) previous->hide();
}

void UiSystem::process(Input& input) {
    layout();
    readKeys(input);
    readTouches(input);
    focus_.update(*this, input);
}

// Judged at the centre of the hit rectangle and by the latest layout; unlike blockedReason(), this
// does not lay out first.
bool UiSystem::reachable(const Control& control) const {
    if (!control.shown() || !control.interactable) return false;
    return controlAt(control.hitRect().center()) == &control;
}

bool UiSystem::claimKey(Key key) {
    // One bit per key: key number 3 uses bit value 8. The mask has 32 bits, so key numbers must
    // stay below 32. The first caller in a frame gets the key and later ones get false, until
    // readKeys() clears the mask.
    std::uint32_t bit = 1u << static_cast<unsigned>(key);
    if (claimedKeys_ & bit) return false;
    claimedKeys_ |= bit;
    return true;
}

void UiSystem::joinFrameCalls(Widget& widget) {
    unsigned calls = widget.frameCalls();
    if (calls & Widget::callsBeforeLayout) beforeLayoutWidgets_.push_back(&widget);
    if (calls & Widget::callsReadKeys) keyWidgets_.push_back(&widget);
}

// After the widgets were ordered: the lists follow their order.
void UiSystem::sortFrameCalls() {
    beforeLayoutWidgets_.clear();
    keyWidgets_.clear();
    for (Widget* w : widgets_) joinFrameCalls(*w);
}

// Widgets are visited by index throughout: a handler may add widgets while the list is walked.
void UiSystem::layout() {
    // These calls may move anchors, as a slider does for its handle, so they come before the
    // comparison and show in the same frame.
    for (std::size_t i = 0; i < beforeLayoutWidgets_.size(); ++i) beforeLayoutWidgets_[i]->beforeLayout();
    if (layoutChanged()) runLayout();
}

bool UiSystem::layoutChanged() {
    if (layoutDue_ || laidWidth_ != screenWidth() || laidHeight_ != screenHeight()) return true;
    // These are plain fields that can be written without telling this class, so they are compared
    // with the copy noted after the latest layout.
    for (const Canvas* c : canvases_)
        if (!(c->laid_ == Canvas::Laid{c->sortOrder, c->referenceResolution, c->matchWidthOrHeight})) return true;
    // A hidden rectangle cannot show a change; showing or hiding one lays out anew (it marks the
    // layout due), so the rectangles shown at the latest layout are the ones to compare.
    for (const RectTransform* r : shownRects_)
        if (r->gameObject().activeInHierarchy() && !r->asLaid()) return true;
    for (const GridLayout* g : grids_)
        if (!(g->laid_ == GridLayout::Laid{g->cellSize, g->spacing, g->padding, g->columns})) return true;
    // Parents change seldom anywhere: the widgets are compared only after one did.
    if (parentsChecked_ != Transform::parentChanges()) {
        // Moving a widget to another parent changes its place in the drawing order even when no
        // rectangle changed.
        for (const Widget* w : widgets_)
            if (w->laidParent_ != w->transform().parent()) return true;
        // Noted only when no widget had moved, so the comparison is skipped until the next parent
        // change anywhere. If one had moved, noteLaidOut() notes the count after the new layout.
        parentsChecked_ = Transform::parentChanges();
    }
    return false;
}

void UiSystem::runLayout() {
    ++layoutPasses_;
    // Cleared before the walk, so a component that joins, leaves or is hidden during this pass
    // makes another layout due.
    layoutDue_ = false;
    laidWidth_ = screenWidth();
    laidHeight_ = screenHeight();
    gatherNodes();
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->sequence_ < b->sequence_;
    });
    // -1 marks a widget the walk has not reached; one without a canvas above it keeps it.
    for (Widget* w : widgets_) w->drawIndex_ = -1;
    // One counter runs through all canvases, so everything on a later canvas has a higher number
    // than anything on an earlier one.
    int next = 0;
    for (Canvas* canvas : canvases_) {
        canvas->fit(screenWidth(), screenHeight());
        // A canvas rectangle is centred on its own origin: a size of 1920 by 1080 gives -960,-540
        // to 960,540.
        Vec2 half = canvas->size() * 0.5f;
        layoutObject(canvas->gameObject(), {{-half.x, -half.y}, {half.x, half.y}}, nullptr, nullptr, next);
    }
    // Drawing order, with unreached widgets at the end: indexes 2, -1, 0 become 0, 2, -1.
    std::sort(widgets_.begin(), widgets_.end(), [](const Widget* a, const Widget* b) {
        return (a->drawIndex_ < 0 ? INT_MAX : a->drawIndex_) < (b->drawIndex_ < 0 ? INT_MAX : b->drawIndex_);
    });
    sortFrameCalls();
    for (std::size_t i = 0; i < widgets_.size(); ++i) widgets_[i]->afterLayout();
    // Comes after afterLayout(), so rectangle changes made there belong to the record and do not
    // count as a difference in the next frame.
    noteLaidOut();
}

// The parts of each object, from the lists the components joined, so the walk asks no object for
// its components' types.
void UiSystem::gatherNodes() {
    // Nodes are emptied rather than erased, so objects that are still there keep their entries and
    // the room in their widget lists.
    for (auto& [object, n] : nodes_) {
        n.rect = nullptr;
        n.grid = nullptr;
        n.canvas = nullptr;
        n.widgets.clear();
    }
    for (RectTransform* r : rects_) {
        Node& n = nodes_[&r->gameObject()];
        // If an object has two rectangles, the one that joined first counts.
        if (!n.rect) n.rect = r;
    }
    for (GridLayout* g : grids_) {
        Node& n = nodes_[&g->gameObject()];
        if (!n.grid) n.grid = g;
    }
    for (Canvas* c : canvases_) {
        Node& n = nodes_[&c->gameObject()];
        if (!n.canvas) n.canvas = c;
    }
    for (Widget* w : widgets_) nodes_[&w->gameObject()].widgets.push_back(w);
    // Nodes of objects that are gone (keyed by a freed address) hold nothing now; drop them.
    std::erase_if(nodes_, [](const auto& entry) {
        const Node& n = entry.second;
        return !n.rect && !n.grid && !n.canvas && n.widgets.empty();
    });
    // All widgets of an object share the first control found on it, or null if it has none.
    for (auto& [object, n] : nodes_) {
        Control* control = nullptr;
        for (Widget* w : n.widgets)
            if ((control = w->asControl())) break;
        for (Widget* w : n.widgets) w->objectControl_ = control;
    }
}

void UiSystem::noteLaidOut() {
    for (Canvas* c : canvases_) c->laid_ = {c->sortOrder, c->referenceResolution, c->matchWidthOrHeight};
    shownRects_.clear();
    for (RectTransform* r : rects_) {
        r->noteLaid();
        if (r->gameObject().activeInHierarchy()) shownRects_.push_back(r);
    }
    for (GridLayout* g : grids_) g->laid_ = {g->cellSize, g->spacing, g->padding, g->columns};
    for (Widget* w : widgets_) w->laidParent_ = w->transform().parent();
    parentsChecked_ = Transform::parentChanges();
}

const UiSystem::Node* UiSystem::node(const GameObject& object) const {
    auto it = nodes_.find(&object);
    return it == nodes_.end() ? nullptr : &it->second;
}

// Numbers an object's widgets before its children's, so children lie over their parent and later
// siblings over earlier ones. `popping` is the nearest control at or above the object that pops
// when touched, handed down to the whole subtree.
void UiSystem::layoutObject(GameObject& object, const Rect& local, const RectTransform* rect, const Control* popping,
                            int& next) {
    Vec2 pivot = rect ? rect->pivot : Vec2{0.5f, 0.5f};
    if (const Node* n = node(object)) {
        // Found before any widget is written, so an image listed ahead of the button on the same
        // object gets that button too.
        for (Widget* widget : n->widgets)
            if (Control* control = widget->asControl(); control && control->popsWhenTouched()) {
                popping = control;
                break;
            }
        for (Widget* widget : n->widgets) {
            widget->drawIndex_ = next++;
            widget->size_ = local.max - local.min;
            widget->pivot_ = pivot;
            widget->poppingControl_ = popping;
        }
    }
    for (Transform* child : object.transform().children()) layoutTree(child->gameObject(), local, popping, next);
}

// A child without a rectangle keeps its transform and passes its parent's size on, centred on
// itself; a child canvas is a root of its own.
void UiSystem::layoutTree(GameObject& object, const Rect& parent, const Control* popping, int& next) {
    const Node* n = node(object);
    // A nested canvas has its own turn in runLayout(); going into it here would lay it out and
    // number it twice.
    if (n && n->canvas) return;
    RectTransform* rect = n ? n->rect : nullptr;
    Rect local;
    if (rect) {
        // apply() must come first, since localRect() is made from the size it sets.
        rect->apply(parent);
        local = rect->localRect();
    } else {
        // A parent of 200 by 100 gives -100,-50 to 100,50.
        Vec2 half = (parent.max - parent.min) * 0.5f;
        local = {{-half.x, -half.y}, {half.x, half.y}};
    }
    // The grid arranges before the walk goes down, so the children are laid out by what it set in
    // this same pass.
    if (n && n->grid) n->grid->arrange(local);
    layoutObject(object, local, rect, popping, next);
}

// Topmost first, so a key reaches the control in front (a box's OK, not the menu under it).
void UiSystem::readKeys(Input& input) {
    claimedKeys_ = 0;
    // Counts down from the end of the drawing order. The second check is for a key handler that
    // shortens the list, which could leave the index past its end.
    for (std::size_t i = keyWidgets_.size(); i-- > 0;)
        if (i < keyWidgets_.size()) keyWidgets_[i]->readKeys(input);
}

// The pointer holds only until fingers_ next grows or shrinks.
UiSystem::Finger* UiSystem::finger(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void UiSystem::readTouches(Input& input) {
    // Each touch of this frame sets the mark again; fingers left unmarked are the ones that
    // vanished.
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
        // Erased before the call, so handlers find the finger already gone. The index stays put,
        // because the next finger moves into this place.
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
        // While a dropdown is open it takes every new touch, wherever it lands.
        Control* control = expanded_ ? expanded_ : controlAt(at);
        finger(id)->control = control;
        if (control) control->pointerDown(at);
    } else if (moved) {
        // Moves go to the control that took the finger, even after the finger has left its
        // rectangle, so a drag can run past the edge.
        if (Control* control = finger(id)->control) control->pointerMove(at);
    }
    Finger* f = finger(id);
    if (!f) return;
    f->present = true;
    if (!ended) return;
    Control* control = f->control;
    // The control is copied out first, as erasing makes `f` invalid.
    fingers_.erase(fingers_.begin() + (f - fingers_.data()));
    if (control) control->pointerUp(at);
}

// Of the shown widgets that catch touches at the point, the one drawn last wins.
Widget* UiSystem::widgetAt(Vec2 point) const {
    Widget* best = nullptr;
    for (Widget* w : widgets_)
        if (w->shown() && w->catchesTouches() && (!best || w->drawIndex_ > best->drawIndex_) &&
            w->hitRect().contains(point))
            best = w;
    return best;
}

// Finds who answers for the widget that was hit. A control answers for itself; for anything else
// the walk climbs the parents, so a label inside a button leads to the button. The first control
// found decides: if it is disabled the result is null, and the touch does not pass on to a control
// further up or behind.
Control* UiSystem::resolve(Widget& hit) const {
    if (Control* control = hit.asControl()) return control->interactable ? control : nullptr;
    for (Transform* t = &hit.transform(); t; t = t->parent()) {
        GameObject& object = t->gameObject();
        if (const Node* n = node(object))
            for (Widget* w : n->widgets)
                if (Control* control = w->asControl()) return control->interactable ? control : nullptr;
        // A control whose touch area is another object (a joystick's background).
        for (Widget* w : widgets_)
            if (Control* control = w->asControl(); control && control->touchArea() == &object)
                return control->interactable ? control : nullptr;
    }
    return nullptr;
}

Control* UiSystem::controlAt(Vec2 point) const {
    Widget* hit = widgetAt(point);
    return hit ? resolve(*hit) : nullptr;
}

// Returns an empty string when a touch at the middle of the control's visible part would reach it,
// otherwise the first obstacle found. Lays out first, so changes made since the last frame count.
std::string UiSystem::blockedReason(Control& control) {
    layout();
    if (!control.shown()) return "hidden";
    if (!control.interactable) return "not interactable";
    Rect area = control.hitRect();
    // Cut to the screen, so a control that is partly outside is tested where it can be seen: x
    // from -50 to 150 becomes 0 to 150, with its centre at 75.
    Rect visible{{std::max(area.min.x, 0.0f), std::max(area.min.y, 0.0f)},
                 {std::min(area.max.x, float(screenWidth())), std::min(area.max.y, float(screenHeight()))}};
    // A control from x 2000 to 2100 on a screen 1920 wide is cut to 2000 to 1920, which is inside
    // out.
    if (visible.max.x < visible.min.x || visible.max.y < visible.min.y) return "off screen";
    if (expanded_ && expanded_ != &control) return "covered by the open list of " + expanded_->gameObject().path();
    // Asked separately, because hit-testing looks only at widgets; there may be no ad service at
    // all.
    if (AdService* adverts = engine_.adverts(); adverts && adverts->overlay()) return "covered by an advert";
    Vec2 centre = visible.center();
    if (controlAt(centre) == &control) return {};
    // Names the widget in front; with none at that point, only the general answer is left.
    Widget* top = widgetAt(centre);
    return top ? "covered by " + top->gameObject().path() : "not reachable";
}

bool UiSystem::click(Button& button) { return button.click(); }

}  // namespace zh
