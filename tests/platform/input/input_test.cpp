/*
 * Touch and key events are fed in as a window would send them, and the state is read before and
 * after the end of a frame, which is what ages touches, clears fresh key presses and empties the
 * event list.
 */
#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace zh {
namespace {

TEST(Input, FingersAreTrackedApartAndEndedTouchesGoNextFrame) {
    Input input;
    input.touchDown(1, {10, 10});
    input.touchDown(2, {500, 20});
    input.endFrame();
    input.touchMove(1, {30, 10});
    input.touchUp(2);
    // The lifted finger stays listed for the rest of its frame, so code that polls once per frame
    // still sees it end.
    ASSERT_EQ(input.touches().size(), 2u);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::moved);
    EXPECT_EQ(input.touches()[0].position, (Vec2{30, 10}));
    EXPECT_EQ(input.touches()[1].phase, TouchPhase::ended);
    input.endFrame();
    ASSERT_EQ(input.touches().size(), 1u);
    EXPECT_EQ(input.touches()[0].finger, 1);
    // Finger 1 had no event in this new frame, so it falls back from moved to stationary.
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::stationary);
}

TEST(Input, KeyGoesDownOnceWhileHeld) {
    Input input;
    input.pressKey(Key::space);
    EXPECT_TRUE(input.keyDown(Key::space));
    input.endFrame();
    input.pressKey(Key::space);  // key repeat of a held key
    EXPECT_FALSE(input.keyDown(Key::space));
    EXPECT_TRUE(input.keyHeld(Key::space));
    input.releaseKey(Key::space);
    EXPECT_FALSE(input.keyHeld(Key::space));
    EXPECT_EQ(keyFromName("escape"), Key::escape);
    // Names are matched by exact case, and one that does not match gives unknown.
    EXPECT_EQ(keyFromName("Space"), Key::unknown);
}

TEST(Input, RecordedEventsReplayToTheSameState) {
    Input recorded, replayed;
    recorded.setScreenSize(1280, 720);
    recorded.touchDown(7, {100, 200});
    recorded.touchMove(7, {120, 200});
    recorded.pressKey(Key::left);
    auto events = recorded.events();
    // One event each for the screen size, touch, move and key.
    ASSERT_EQ(events.size(), 4u);
    for (const InputEvent& e : events) replayed.apply(e);
    EXPECT_EQ(replayed.screenWidth(), 1280);
    ASSERT_EQ(replayed.touches().size(), 1u);
    EXPECT_EQ(replayed.touches()[0].position, (Vec2{120, 200}));
    EXPECT_TRUE(replayed.keyDown(Key::left));
    recorded.endFrame();
    EXPECT_TRUE(recorded.events().empty());
}

}  // namespace
}  // namespace zh
