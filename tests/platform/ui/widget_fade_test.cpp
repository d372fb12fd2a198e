#include <gtest/gtest.h>

#include "platform/ui/widget_fade.h"

namespace zh {
namespace {

constexpr float frame = 1.0f / 60;

// Frames of `seconds` at 60 per second from `now`, the widget shown or not; the last opacity.
float run(WidgetFade& fade, bool shown, float& now, float seconds) {
    float level = fade.opacity(now);
    for (float end = now + seconds; now < end - 1e-4f;) {
        now += frame;
        level = fade.level(shown, now, frame);
    }
    return level;
}

TEST(WidgetFade, ShowsAndHidesWithinAQuarterSecondVisibleFromTheFirstFrameAndTurnsBackWithoutAJump) {
    WidgetFade fade;
    float now = 10;
    EXPECT_EQ(fade.level(true, now, frame), 1);  // as first met: shown at once (the scene fade covers it)
    EXPECT_FALSE(fade.fading(now));

    now += frame;
    float first = fade.level(false, now, frame);  // hidden: still drawn, fading out
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 1);
    EXPECT_EQ(run(fade, false, now, WidgetFade::outSeconds), 0);

    now += frame;
    first = fade.level(true, now, frame);  // shown again: partly there in its first frame
    EXPECT_GT(first, 0.05f);
    EXPECT_LT(first, 0.5f);
    float halfway = run(fade, true, now, WidgetFade::inSeconds / 2);
    EXPECT_GT(halfway, first);
    EXPECT_LT(halfway, 1);
    now += frame;
    float back = fade.level(false, now, frame);  // hidden halfway in: goes on down from there
    EXPECT_LT(back, halfway);
    EXPECT_GT(back, halfway - 0.3f);
    EXPECT_EQ(run(fade, false, now, WidgetFade::outSeconds), 0);
    EXPECT_NEAR(run(fade, true, now, WidgetFade::inSeconds), 1, 1e-4);
    static_assert(WidgetFade::inSeconds <= 0.25f && WidgetFade::outSeconds <= 0.25f);

    WidgetFade hidden;
    EXPECT_EQ(hidden.level(false, now, frame), 0);  // hidden when first met: never drawn
    EXPECT_EQ(hidden.level(false, now + 1, frame), 0);
}

}  // namespace
}  // namespace zh
