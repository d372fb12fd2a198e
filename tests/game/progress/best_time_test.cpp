#include "game/progress/best_time.h"

#include <gtest/gtest.h>

#include <limits>

namespace zh::game {
namespace {

struct BestTimeCase {
    BestTime stored;
    int minutes, seconds;
    float subSeconds;
    bool replaced;
};

const BestTimeCase bestTimeCases[] = {
    {{1, 20, 4.6f, 1}, 1, 20, 4.6f, false},   // equal: the stored time stays
    {{1, 20, 4.6f, 1}, 1, 20, 4.55f, true},   // both show as 5, but the unrounded count is lower
    {{1, 20, 4.6f, 1}, 1, 19, 8.9f, true},
    {{1, 20, 4.6f, 1}, 0, 59, 8.99f, true},
    {{1, 20, 4.6f, 1}, 2, 0, 0, false},
    {{1, 20, 4.6f, 1}, 1, 21, 0, false},      // a later second with a lower count
    {{0, 0, 0, 0}, 9, 59, 8, true},           // no best time yet: any run becomes it
    {{1, 20, 4.6f, 2}, 0, 1, 0, false},       // a flag that is neither 0 nor 1 freezes it
};

TEST(BestTimeRule, OnlyAStrictlyShorterRunReplacesTheBest) {
    for (const BestTimeCase& c : bestTimeCases) {
        BestTime best = c.stored;
        applyBestTimeRule(best, c.minutes, c.seconds, c.subSeconds);
        BestTime expected = c.replaced ? BestTime{c.minutes, c.seconds, c.subSeconds, 1} : c.stored;
        SCOPED_TRACE(::testing::Message() << c.minutes << ":" << c.seconds << " " << c.subSeconds << " against "
                                          << c.stored.minutes << ":" << c.stored.seconds << " " << c.stored.subSeconds);
        EXPECT_EQ(best.minutes, expected.minutes);
        EXPECT_EQ(best.seconds, expected.seconds);
        EXPECT_EQ(best.subSeconds, expected.subSeconds);
        EXPECT_EQ(best.isSet, expected.isSet);
    }
}

TEST(SaturatingAdd, StaysInsideThirtyTwoBits) {
    using limits = std::numeric_limits<std::int32_t>;
    EXPECT_EQ(saturatingAdd(58, 1), 59);
    EXPECT_EQ(saturatingAdd(limits::max(), 1), limits::max());
    EXPECT_EQ(saturatingAdd(0, std::int64_t{10} * limits::max()), limits::max());
    EXPECT_EQ(saturatingAdd(limits::min(), -1), limits::min());
}

}  // namespace
}  // namespace zh::game
