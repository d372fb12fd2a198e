#pragma once
// Lays out the user interface and turns this frame's touches and keys into control actions, at the
// start of every frame (Engine::frame calls process). Widgets and canvases join and leave by
// themselves; the UiSystem outlives every scene.
//
// Order: canvases by sortOrder (equal orders by the order they joined), and inside a canvas its
// objects depth first, so a child draws over its parent and a later sibling over an earlier one.
// A touch goes to the topmost shown widget under it that catches touches, then to the control on
// that widget's object or the nearest one above it; a widget that catches it without a control
// (a panel's image) swallows it. A non-interactable button catches nothing by itself, but its own
// image still swallows the touch, as a greyed-out button should.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input/input.h"
#include "platform/ui/focus.h"

#include "platform/ui/rect.h"

namespace zh {

class Button;
class Canvas;
class Control;
class Dropdown;
class Engine;
class GameObject;
class GridLayout;
class Input;
class RectTransform;
class Widget;

class UiSystem {
public:
    explicit UiSystem(Engine& engine);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The frame's user-interface step: layout, then keys, then touches finger by finger.
    void process(Input& input);
    // Sets every user-interface Transform from its canvas and rectangle for the present screen and
    // orders the widgets, when anything that decides them changed since the last time: the screen
    // size, a canvas's or a rectangle's settings, a parent, a widget, rectangle or grid joining or
    // leaving, a rectangle shown or hidden. A frame with nothing changed only compares. The
    // renderer calls it again before drawing so that changes made during the frame show at once.
    void layout();
    std::size_t layoutPasses() const { return layoutPasses_; }  // layouts that ran, for tests
    void markLayoutDue() { layoutDue_ = true; }  // something the comparison cannot see changed

    // Widgets in drawing order after the latest layout (unplaced ones last, drawIndex -1).
    const std::vector<Widget*>& widgets() const { return widgets_; }
    // The widgets among them that read the frame's keys (Widget::frameCalls), in the same order.
    const std::vector<Widget*>& keyReaders() const { return keyWidgets_; }
    const std::vector<Canvas*>& canvases() const { return canvases_; }  // in drawing order
    Dropdown* expandedDropdown() const { return expanded_; }  // the open list, drawn over all
    int screenWidth() const;   // pixels
    int screenHeight() const;  // pixels

    // The topmost shown widget at a screen point that catches touches; nullptr if none.
    Widget* widgetAt(Vec2 screenPoint) const;
    // The control a finger going down at the point would reach; nullptr if none (or swallowed).
    Control* controlAt(Vec2 screenPoint) const;

    // Whether a player's tap could reach the control now: shown, interactable and on top at its
    // centre (as of the latest layout).
    bool reachable(const Control& control) const;
    // A key pressed in this frame acts on one control only: true for the first that claims it.
    bool claimKey(Key key);
    // The keyboard and gamepad focus of the menus.
    const Focus& focus() const { return focus_; }

    // Clicks as a player's tap on the button's centre would; false if it is refused (see below).
    bool click(Button& button);
    // Why a player could not tap the control now: "hidden", "not interactable", "off screen" or
    // "covered by <object path>"; empty when it can be tapped.
    std::string blockedReason(Control& control);

    // Widget and canvas side.
    void add(Widget& widget);
    void remove(Widget& widget);
    void add(Canvas& canvas);
    void remove(Canvas& canvas);
    void add(RectTransform& rect);
    void remove(RectTransform& rect);
    void add(GridLayout& grid);
    void remove(GridLayout& grid);
    void setExpanded(Dropdown* dropdown);  // the dropdown whose list is open, or none
    void forget(Control& control);         // a control goes: fingers on it now hold nothing

private:
    struct Finger {
        std::int64_t id = 0;
        Control* control = nullptr;  // nullptr: went down on nothing, or its control went away
        bool present = false;        // listed in this frame's touches
    };
    // The user-interface parts of one object, gathered from the lists when a layout runs.
    struct Node {
        RectTransform* rect = nullptr;
        GridLayout* grid = nullptr;
        Canvas* canvas = nullptr;
        std::vector<Widget*> widgets;  // in the order they joined, which is the component order
    };
    bool layoutChanged();
    void runLayout();
    void gatherNodes();
    void noteLaidOut();
    void layoutTree(GameObject& object, const Rect& parent, const Control* popping, int& next);
    void layoutObject(GameObject& object, const Rect& local, const RectTransform* rect, const Control* popping,
                      int& next);
    const Node* node(const GameObject& object) const;
    void readKeys(Input& input);
    void readTouches(Input& input);
    void touch(std::int64_t id, Vec2 at, bool began, bool moved, bool ended);
    Finger* finger(std::int64_t id);
    Control* resolve(Widget& hit) const;

    // The widgets that take a per-frame call (see Widget::frameCalls), in the order of widgets_.
    void joinFrameCalls(Widget& widget);
    void sortFrameCalls();

    Engine& engine_;
    std::vector<Widget*> widgets_;
    std::vector<Widget*> beforeLayoutWidgets_;
    std::vector<Widget*> keyWidgets_;
    std::vector<Canvas*> canvases_;
    std::vector<RectTransform*> rects_;
    std::vector<const RectTransform*> shownRects_;  // active in the hierarchy at the latest layout
    std::vector<GridLayout*> grids_;
    std::unordered_map<const GameObject*, Node> nodes_;  // as of the latest layout
    bool layoutDue_ = true;
    int laidWidth_ = 0, laidHeight_ = 0;  // the screen of the latest layout, pixels
    std::uint64_t parentsChecked_ = 0;    // Transform::parentChanges() when the widgets' parents were last seen as laid
    std::size_t layoutPasses_ = 0;
    std::vector<Finger> fingers_;
    Dropdown* expanded_ = nullptr;
    unsigned canvasSequence_ = 0;
    std::uint32_t claimedKeys_ = 0;  // keys of this frame a control acted on, by bit
    Focus focus_;
};

}  // namespace zh
