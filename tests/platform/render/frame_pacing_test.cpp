#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/input.h"
#include "platform/render/coverage.h"
#include "platform/render/frame_pacer.h"
#include "platform/render/sdl_input.h"

namespace zh {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

Clock::duration ms(double milliseconds) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(milliseconds));
}

// The pacer works on the times it is given, so these cases are exact and need no real clock.
TEST(FramePacer, SleepsTheRestOfEachFrameAndStartsAfreshAfterASlowOne) {
    struct Step {
        double endMs;     // when the frame ends, from the start
        double sleepMs;   // what the pacer asks for
    };
    const double period = 1000.0 / 60;
    const Step steps[] = {
        {0, 0},                        // the first frame sets the beat
        {5, period - 5},               // a quick frame sleeps the rest
        {period + 10, period - 10},    // still on the beat
        {2 * period + 20, 0},          // longer than a period: no sleep, and the beat starts here
        {2 * period + 25, period - 5},
        {10 * period, 0},              // far behind: no rush to catch up
        {10 * period + 2, period - 2},
    };
    FramePacer pacer(60);
    for (const Step& s : steps) {
        Clock::time_point at{ms(s.endMs)};
        double slept = std::chrono::duration<double, std::milli>(pacer.presented(at, at)).count();
        EXPECT_NEAR(slept, s.sleepMs, 1e-3) << "frame ending at " << s.endMs << " ms";
    }
}

// A loop on a fake clock: each frame works, presents (at once, or waiting for the display's next
// blank) and sleeps what the pacer asks plus a late wake-up. Over five seconds the loop keeps the
// display's rate whether or not vsync waits, and whatever it claimed.
TEST(FramePacer, KeepsTheDisplaysRateWhetherOrNotVsyncWaits) {
    struct Case {
        double displayHz;
        bool vsyncClaimed;  // the renderer said it would wait for the display
        bool vsyncWaits;    // and presenting really does
        double workMs;      // per frame, before presenting
    };
    const Case cases[] = {
        {60, true, false, 2},   // a software renderer: asked for vsync, presents at once
        {60, false, false, 2},  // no vsync at all
        {60, true, true, 2},    // a real display
        {60, true, true, 12},   // a real display and a heavy frame
        {75, true, false, 5},
        {0, true, false, 2},    // a display that does not say its rate: 60
    };
    for (const Case& c : cases) {
        FramePacer pacer(c.displayHz);
        pacer.setVsync(c.vsyncClaimed);
        const double hz = c.displayHz > 0 ? c.displayHz : 60, blank = 1000 / hz;
        double now = 0.3;  // milliseconds on the fake clock
        int frames = 0;
        for (; now < 5000; ++frames) {
            now += c.workMs;
            double start = now;
            if (c.vsyncWaits) now = std::ceil(now / blank) * blank;
            double sleep = std::chrono::duration<double, std::milli>(
                               pacer.presented(Clock::time_point{ms(start)}, Clock::time_point{ms(now)}))
                               .count();
            if (sleep > 0) now += sleep + 0.08;  // sleeping wakes a little late
        }
        double rate = frames / (now / 1000);
        EXPECT_NEAR(rate, hz, 0.5) << c.displayHz << " Hz, vsync claimed " << c.vsyncClaimed << ", waits "
                                   << c.vsyncWaits << ", " << c.workMs << " ms of work";
        EXPECT_EQ(pacer.vsyncWaits(), c.vsyncWaits);
    }
}

TEST(FramePacer, FrameSecondsAreTheTimeBetweenFrameStarts) {
    FramePacer pacer(60);
    Clock::time_point t{};
    EXPECT_DOUBLE_EQ(pacer.frameSeconds(t + 1s), 1.0 / 60) << "the first frame counts one period";
    EXPECT_DOUBLE_EQ(pacer.frameSeconds(t + 1250ms), 0.25);
    EXPECT_DOUBLE_EQ(pacer.frameSeconds(t + 1250ms), 0.0);
}

TEST(SdlInput, KeysAndPadButtonsBecomeTheGamesKeys) {
    struct Case {
        SDL_Keycode key;
        Key expected;
    };
    for (Case c : {Case{SDLK_SPACE, Key::space}, Case{SDLK_a, Key::a}, Case{SDLK_RIGHT, Key::right},
                   Case{SDLK_AC_BACK, Key::escape}, Case{SDLK_KP_ENTER, Key::enter}, Case{SDLK_F1, Key::unknown}})
        EXPECT_EQ(keyFromSdl(c.key), c.expected) << c.key;
    struct Pad {
        Uint8 button;
        Key expected;
    };
    for (Pad p : {Pad{SDL_CONTROLLER_BUTTON_A, Key::space}, Pad{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::left},
                  Pad{SDL_CONTROLLER_BUTTON_START, Key::escape}, Pad{SDL_CONTROLLER_BUTTON_X, Key::unknown}})
        EXPECT_EQ(keyFromControllerButton(p.button), p.expected) << int(p.button);
}

TEST(SdlInput, AStickPressesAndReleasesWithAGapBetween) {
    struct Step {
        float value;
        bool left, right;
    };
    const Step steps[] = {{0.2f, false, false}, {0.55f, false, true}, {0.4f, false, true},  // still held in the gap
                          {0.1f, false, false}, {-0.9f, true, false}, {0.8f, false, true},   // straight across
                          {-0.35f, false, true},                                             // in the gap, keeps right
                          {0, false, false}};
    Input input;
    StickKeys stick(Key::left, Key::right);
    for (const Step& s : steps) {
        stick.update(s.value, input);
        EXPECT_EQ(input.keyHeld(Key::left), s.left) << s.value;
        EXPECT_EQ(input.keyHeld(Key::right), s.right) << s.value;
    }
}

TEST(Coverage, BandsFindClearTopsAndSolidBottoms) {
    // 96 x 40: clear above a step that is 10 rows high on the left and 30 on the right.
    const int w = 96, h = 40;
    std::vector<std::uint8_t> rgba(w * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int top = x < w / 2 ? 30 : 10;
            if (y >= top) rgba[(y * w + x) * 4 + 3] = y == top ? 128 : 255;  // one soft row on the edge
        }
    std::vector<CoverageBand> bands = measureCoverage(w, h, rgba.data());
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_FLOAT_EQ(bands.front().left, 0);
    EXPECT_FLOAT_EQ(bands.back().right, 1);
    EXPECT_FLOAT_EQ(bands[0].clearTop, 30.0f / h);
    EXPECT_FLOAT_EQ(bands[0].solidBottom, 9.0f / h);
    EXPECT_FLOAT_EQ(bands[3].clearTop, 10.0f / h);
    EXPECT_FLOAT_EQ(bands[3].solidBottom, 29.0f / h);

    std::vector<std::uint8_t> soft(w * h * 4, 100);  // translucent all over: nothing to skip
    EXPECT_TRUE(measureCoverage(w, h, soft.data()).empty());
    EXPECT_TRUE(measureCoverage(0, h, soft.data()).empty());
}

}  // namespace
}  // namespace zh
