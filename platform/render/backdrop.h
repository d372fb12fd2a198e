#pragma once
// A picture behind the play field that moves slower than the camera (parallax): the sky, far and
// near hills. It is drawn in screen space at a height given as a share of the screen, repeated
// side by side across it, and scrolls by `scroll` times the view's motion from where the view was
// when the layer was first drawn (0 stands still, 1 moves with the world). Its size on screen
// changes only with the window, so the renderer draws it from a copy at that size.
#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace zh {

class Backdrop : public Component {
public:
    static constexpr const char* componentTypeName = "Backdrop";
    ~Backdrop() override;

    std::string sprite;    // name in the sprite library
    int sortingOrder = 0;  // among backdrops; every backdrop is behind every sprite
    Vec2 scroll;           // share of the view's motion in x and y that the layer follows
    float height = 1;      // share of the screen's height the picture takes
    float bottom = 0;      // share of the screen's height where its lower edge rests
    bool fill = false;     // stretched over the whole screen instead (a sky); scroll is then unused
    Color base{0, 0, 0, 0};  // fills the screen below the picture (a plain fill is far cheaper
                             // than pixels); alpha 0 for none
    bool enabled = true;   // a disabled backdrop draws nothing

    // Draws this frame: enabled, with a sprite, and its object active in the hierarchy.
    bool visible() const;
    // The view's centre when the layer was first drawn: the scroll counts from there.
    Vec2 restingView(Vec2 viewNow);

    void describe(Fields& fields) override;
    void onAdded() override;

private:
    bool rested_ = false;
    Vec2 restingView_;
};

}  // namespace zh
