/*
 * Frames are fed to a clock by hand, so scaled time, the cap on long frames and the count of fixed
 * steps come out the same on every run. Small math helpers and the seeded random source are
 * checked beside it.
 */
#include <gtest/gtest.h>

#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace zh {
namespace {

TEST(Time, ScaledFrameTimeAndGameTime) {
    Time time;
    time.beginFrame(0.1f);
    EXPECT_FLOAT_EQ(time.deltaTime(), 0.1f);
    time.setTimeScale(0);
    time.beginFrame(0.1f);
    EXPECT_EQ(time.deltaTime(), 0);
    EXPECT_FLOAT_EQ(time.unscaledDeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(time.time(), 0.1f);
    // Five steps out of 0.1 s make a step 0.02 s long. The zero-scale frame added none to them.
    EXPECT_EQ(time.takeFixedSteps(), 5);  // the first frame's 0.1 s
    EXPECT_EQ(time.takeFixedSteps(), 0);  // nothing accrues at time scale 0
}

TEST(Time, LongFrameIsCapped) {
    Time time;
    time.beginFrame(5.0f);
    EXPECT_FLOAT_EQ(time.deltaTime(), Time::maximumDeltaTime);
    time.beginFrame(-1.0f);
    EXPECT_EQ(time.deltaTime(), 0);
}

TEST(Time, FixedStepsCarryTheRemainder) {
    Time time;
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame) {  // ten seconds at 60 frames per second
        time.beginFrame(1.0f / 60);
        steps += time.takeFixedSteps();
    }
    // A frame of 0.0167 s is shorter than a 0.02 s step, so dropping the remainder would give no
    // steps at all. The tolerance of one allows for rounding at the end.
    EXPECT_NEAR(steps, 500, 1);
}

struct PingPongCase {
    float t, length, expected;
};

TEST(MathHelpers, PingPongAndClamp) {
    // Past the length the value runs back: 7 with length 5 gives 10 - 7 = 3. A zero length gives
    // 0.
    for (auto c : {PingPongCase{0, 5, 0}, {2.5f * 2, 5, 5}, {2.5f * 4, 5, 0}, {7, 5, 3}, {-1, 5, 1}, {3, 0, 0}})
        EXPECT_NEAR(pingPong(c.t, c.length), c.expected, 1e-5f) << c.t;
    EXPECT_EQ(clamp01(-2), 0);
    EXPECT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_EQ(clamp01(7), 1);
}

TEST(RandomNumbers, SeededSourceRepeatsAndStaysInRange) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) {
        float x = a.range(-0.1f, 0.1f);
        EXPECT_EQ(x, b.range(-0.1f, 0.1f));
        EXPECT_GE(x, -0.1f);
        EXPECT_LE(x, 0.1f);
    }
    EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace
}  // namespace zh
