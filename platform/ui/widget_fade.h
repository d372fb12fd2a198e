#pragma once
// A widget that shows or hides (its panel opened or closed, a tab or page turned) fades in or out
// over a moment of real time instead of popping. Only the look fades: touches and keys follow
// Widget::shown() at once, so a tap during a fade lands on what is shown now, and a fading-out
// widget is drawn but takes nothing.
namespace zh {

class WidgetFade {
public:
    static constexpr float inSeconds = 0.15f;   // real seconds from hidden to fully shown
    static constexpr float outSeconds = 0.1f;   // real seconds from shown to gone

    // The widget's opacity this frame (0 gone .. 1 fully shown), told whether it is shown now, the
    // real time (seconds) and the frame's length. The first call takes the widget as it stands,
    // without a fade (a scene's first frame); a change counts from the frame before, so a panel
    // that opens is already partly there in the first frame that draws it.
    float level(bool shown, float now, float frameSeconds);
    // The opacity at `now` as of the latest level(), without taking in a change.
    float opacity(float now) const;
    // Whether a fade is under way at `now` (as of the latest level()).
    bool fading(float now) const;

private:
    bool seen_ = false;
    bool shown_ = false;
    float from_ = 0;   // the opacity when the latest change began
    float since_ = 0;  // real seconds: when it began
};

}  // namespace zh
