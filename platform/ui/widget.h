#pragma once
// The base of everything the user interface lays out, orders and hit-tests: images, texts and the
// controls. A widget joins the engine's UiSystem when it is added to its object and leaves in its
// destructor, so the system never holds a widget that is gone.
#include "platform/core/component.h"
#include "platform/ui/rect.h"
#include "platform/ui/widget_fade.h"

namespace zh {

class Control;
class Input;
class Transform;
class UiSystem;

// What a widget draws as, so the renderer tells pictures from labels without asking the type.
enum class WidgetKind : unsigned char { other, image, text };

class Widget : public Component {
public:
    explicit Widget(WidgetKind kind = WidgetKind::other) : kind_(kind) {}
    ~Widget() override;
    void onAdded() override;

    // Where the widget stands, in screen pixels, from its transform and the latest layout.
    Rect screenRect() const;
    // The area a touch must land in: its own rectangle unless the widget says otherwise.
    virtual Rect hitRect() const { return screenRect(); }
    // Place in the drawing order of the latest layout: a higher index draws over a lower one and
    // is hit first; -1 while the widget is not under a canvas.
    int drawIndex() const { return drawIndex_; }
    // Seen by the player: laid out under a canvas, active in the hierarchy and not going away.
    bool shown() const;
    // Whether a touch that lands on it stops here (an image that is a raycast target, an
    // interactable control) instead of reaching what lies below.
    virtual bool catchesTouches() const { return false; }
    WidgetKind kind() const { return kind_; }
    virtual Control* asControl() { return nullptr; }  // this, for a control
    // The control on the widget's own object (itself, for a control), as of the latest layout.
    Control* objectControl() const { return objectControl_; }
    // The nearest control on its object or above that pops when touched (a button), which the
    // widget grows and sinks with; as of the latest layout.
    const Control* poppingControl() const { return poppingControl_; }
    // How the widget fades as it shows and hides, kept by the painter from frame to frame.
    WidgetFade& fade() { return fade_; }
    const WidgetFade& fade() const { return fade_; }

protected:
    UiSystem* uiSystem() const { return ui_; }  // nullptr before the widget joined a scene
    // Every frame before the layout is checked (to move parts: a change there lays out again);
    // after a layout that ran (to override a transform the layout set); and the frame's keys.
    // The UiSystem calls the two per-frame ones only on widgets whose frameCalls() name them, so
    // a frame does not call through every image and label: a widget that overrides beforeLayout
    // or readKeys overrides frameCalls too. Asked once, when the widget joins.
    enum FrameCall : unsigned { callsBeforeLayout = 1, callsReadKeys = 2 };
    virtual unsigned frameCalls() const { return 0; }
    virtual void beforeLayout() {}
    virtual void afterLayout() {}
    virtual void readKeys(const Input& /*input*/) {}

private:
    friend class UiSystem;
    UiSystem* ui_ = nullptr;
    WidgetKind kind_;
    int drawIndex_ = -1;
    Control* objectControl_ = nullptr;
    const Control* poppingControl_ = nullptr;
    const Transform* laidParent_ = nullptr;  // the parent at the latest layout
    Vec2 size_;                // laid-out width and height in the parent's units (reference pixels)
    Vec2 pivot_{0.5f, 0.5f};   // the point of the rectangle that sits at the transform's position
    WidgetFade fade_;
};

// A widget that takes touches, one finger at a time. The finger that goes down on a control stays
// with it until it lifts, wherever it moves, so two fingers can use two controls at once.
class Control : public Widget {
public:
    ~Control() override;  // lets go of the finger that holds it
    bool interactable = true;  // false: takes no touches, presses no keys, looks disabled

    bool catchesTouches() const override { return interactable; }
    Control* asControl() override { return this; }
    // The colour its images and labels take for the control's state: dimmed while not interactable.
    virtual Color stateTint() const;
    virtual bool popsWhenTouched() const { return false; }  // grows under the mouse, sinks when held
    virtual bool pressed() const { return false; }  // a finger holds it, over it
    // Where a finger must go down to reach it: its own object, unless it says otherwise.
    virtual const GameObject* touchArea() const;

protected:
    friend class UiSystem;
    // A finger went down on the control, moved while held, or lifted (pixels).
    virtual void pointerDown(Vec2 /*at*/) {}
    virtual void pointerMove(Vec2 /*at*/) {}
    virtual void pointerUp(Vec2 /*at*/) {}
    // The held finger no longer counts: the control was hidden or disabled, or the finger vanished.
    virtual void pointerCancel() {}
    // Whether a script may act on it as a player would; false after asking the UiSystem.
    bool tappable();
};

// A control that acts on a tap: the finger that went down on it must lift while over it. A finger
// that slides off and lifts elsewhere cancels, and so does hiding the control: a release must not
// act on a control the player can no longer see, even if it shows again before the finger lifts.
class TapControl : public Control {
public:
    bool pressed() const override { return held_ && over_; }  // the finger that went down on it is over it
    void onActiveChanged(bool activeInHierarchy) override;

protected:
    virtual void tapped() = 0;  // a tap landed while shown and interactable; runs the handlers
    void pointerDown(Vec2 at) override;
    void pointerMove(Vec2 at) override;
    void pointerUp(Vec2 at) override;
    void pointerCancel() override;

private:
    bool held_ = false;  // a finger went down on it and is still down
    bool over_ = false;  // that finger is over it now
};

}  // namespace zh
