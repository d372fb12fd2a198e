/*
 * Runs the level clock in a small test world, frame by frame, and checks the texts it writes, the
 * counters it keeps in the global `shared` state and when its labels are visible. A test
 * constructs a Clock first, because that resets `shared`, then sets level, tutorial and counter
 * values, and only then steps frames. Two tables cover what a single frame does; one plain test
 * runs a full minute at 60 frames a second.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "game/level/lap_time_manager.h"
#include "game/state/shared_values.h"
#include "level_world.h"
#include "platform/ui/text.h"

namespace zh::game {
namespace {

class Clock {
public:
    // `world` is already constructed when this body runs. Clearing `shared` removes what an
    // earlier test in the same process left behind, and it would equally wipe values set before
    // the Clock exists.
    Clock() {
        shared = {};
        auto& clock = world.object("Clock").add<LapTimeManager>();
        clock.MinuteBox = label("Minutes").ref();
        clock.SecondBox = label("Seconds").ref();
        clock.MilliBox = label("Milli").ref();
    }
    // The text starts as "unset" so that a label the clock did not write can be told from one that
    // shows a zero.
    GameObject& label(std::string name) {
        GameObject& o = world.object(std::move(name));
        o.add<Text>().setText("unset");
        return o;
    }
    // The result of find() is used unchecked, so the name must be one of the three labels made
    // above. shown() also needs find() to return inactive objects.
    std::string text(const char* name) { return world.scene().find(name)->get<Text>()->text(); }
    bool shown(const char* name) { return world.scene().find(name)->activeSelf(); }

    testing::LevelWorld world;
};

// One row holds the counters before the frame, then the texts and the counters after it. Texts and
// counters have separate columns because a label can show a value that the counter no longer has
// once the frame is over.
struct TickCase {
    const char* what;
    float level, tutorialFinished;
    int minutes, seconds;
    float milli;
    float frameSeconds;
    const char *minuteLabel, *secondLabel, *milliLabel;
    int minutesAfter, secondsAfter;
    float milliAfter;
};

class ClockTick : public ::testing::TestWithParam<TickCase> {};

TEST_P(ClockTick, CountsCarriesAndWritesTheLabels) {
    const TickCase& c = GetParam();
    Clock clock;
    shared.LevelLoadManager.WhatLevelIsPlaying = c.level;
    shared.Tutorial.TutorialFinished = c.tutorialFinished;
    shared.LapTimeManager = {c.minutes, c.seconds, c.milli, ""};
    clock.world.frames(1, c.frameSeconds);
    EXPECT_EQ(clock.text("Minutes"), c.minuteLabel) << c.what;
    EXPECT_EQ(clock.text("Seconds"), c.secondLabel) << c.what;
    EXPECT_EQ(clock.text("Milli"), c.milliLabel) << c.what;
    EXPECT_EQ(shared.LapTimeManager.MinuteCount, c.minutesAfter) << c.what;
    EXPECT_EQ(shared.LapTimeManager.SecondCount, c.secondsAfter) << c.what;
    EXPECT_NEAR(shared.LapTimeManager.MilliCount, c.milliAfter, 1e-4f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTick, ::testing::Values(
    TickCase{"running", 2, 0, 3, 7, 3.5f, 0.02f, "03:", "07.", "4", 3, 7, 3.68f},
    TickCase{"the sub-second label shows the value before its wrap", 2, 0, 0, 5, 8.9f, 0.02f, "00:", "06.", "9",
             0, 6, 0},
    TickCase{"a long frame shows 10 before the wrap", 2, 0, 0, 5, 8.9f, 0.12f, "00:", "06.", "10", 0, 6, 0},
    TickCase{"the seconds label shows 60 once, the minutes already carried", 2, 0, 2, 59, 8.95f, 0.02f, "03:",
             "60.", "9", 3, 0, 0},
    TickCase{"minutes are not limited", 3, 0, 123, 59, 8.99f, 0.02f, "124:", "60.", "9", 124, 0, 0},
    TickCase{"two-digit fields have no leading zero", 4, 0, 10, 42, 0, 0.02f, "10:", "42.", "0", 10, 42, 0.18f},
    TickCase{"level 1 waits for its tutorial; the sub-second label is not written", 1, 0, 0, 3, 2, 0.02f, "00:",
             "03.", "unset", 0, 3, 2},
    TickCase{"level 1 runs once its tutorial was closed", 1, 1, 0, 3, 2, 0.02f, "00:", "03.", "2", 0, 3, 2.18f},
    TickCase{"level 0, before any level button, runs", 0, 0, 0, 0, 0, 0.02f, "00:", "00.", "0", 0, 0, 0.18f}));

TEST(ClockTick, AtSixtyFramesASecondEverySecondFollowsTheLast) {
    Clock clock;
    std::vector<std::string> secondLabels;
    // The frame that carries the minute ends the loop while its text is still "60.", which makes
    // that the last entry. Storing a text only when it differs from the previous one means a
    // skipped second or a step back shows up as a wrong entry.
    while (shared.LapTimeManager.MinuteCount == 0 && secondLabels.size() < 10000) {
        clock.world.frames(1, 1.0f / 60);
        if (secondLabels.empty() || secondLabels.back() != clock.text("Seconds"))
            secondLabels.push_back(clock.text("Seconds"));
    }
    ASSERT_EQ(secondLabels.size(), 61u);  // 00. to 59. and 60. for one frame
    for (int s = 0; s <= 60; ++s) EXPECT_EQ(secondLabels[static_cast<std::size_t>(s)], fmt::format("{:02}.", s));
    EXPECT_EQ(clock.text("Minutes"), "01:");
    // The seconds counter was already back at 0 after the previous frame; the label needs this
    // further frame to show it.
    clock.world.frames(1, 1.0f / 60);
    EXPECT_EQ(clock.text("Seconds"), "00.");
}

// Where the clock has to act, shownBefore is the opposite of shownAfter, so a clock that does
// nothing fails those rows.
struct ShowCase {
    const char* what;
    float timeScale, level, tutorialFinished;
    bool shownBefore, shownAfter;
};

class ClockLabels : public ::testing::TestWithParam<ShowCase> {};

TEST_P(ClockLabels, HideWhilePausedAndShowAgainUnlessTheTutorialWaits) {
    const ShowCase& c = GetParam();
    Clock clock;
    shared.LevelLoadManager.WhatLevelIsPlaying = c.level;
    shared.Tutorial.TutorialFinished = c.tutorialFinished;
    // The clock component sits on its own object, so it keeps updating while the three labels are
    // inactive and can switch them on again.
    for (const char* name : {"Minutes", "Seconds", "Milli"}) clock.world.scene().find(name)->setActive(c.shownBefore);
    clock.world.engine.time().setTimeScale(c.timeScale);
    clock.world.frames(1);
    for (const char* name : {"Minutes", "Seconds", "Milli"}) EXPECT_EQ(clock.shown(name), c.shownAfter) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockLabels, ::testing::Values(
    ShowCase{"paused hides", 0, 2, 0, true, false},
    ShowCase{"resumed shows", 1, 2, 0, false, true},
    ShowCase{"level 1 before its tutorial stays hidden", 1, 1, 0, false, false},
    ShowCase{"level 1 after its tutorial shows", 1, 1, 1, false, true},
    ShowCase{"a time scale neither 0 nor 1 changes nothing", 0.5f, 2, 0, false, false}));

}  // namespace
}  // namespace zh::game
