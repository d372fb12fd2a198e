#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/audio.h"

namespace zh {
namespace {

constexpr double fullScale = 32768;

// What makes a synthesised clip pleasant rather than broken: audible, centred, never clipped,
// starting and ending at rest (so it neither clicks nor pops, also at a loop seam), and without a
// jump between neighbouring samples.
TEST(SynthesisedClips, EveryNeededSoundIsThereAndClean) {
    AudioSystem audio(false);
    for (const char* name : {"walk", "jump", "wind", "die", "coin", "checkpoint", "win", "click", "music"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = audio.findClip(name);
        ASSERT_NE(clip, nullptr);
        ASSERT_GT(clip->samples.size(), 100u);
        EXPECT_LT(clip->length(), 15.0f);
        double sum = 0, squares = 0, peak = 0, step = 0;
        for (std::size_t i = 0; i < clip->samples.size(); ++i) {
            double v = clip->samples[i] / fullScale;
            sum += v;
            squares += v * v;
            peak = std::max(peak, std::fabs(v));
            if (i > 0) step = std::max(step, std::fabs(v - clip->samples[i - 1] / fullScale));
        }
        double n = static_cast<double>(clip->samples.size());
        EXPECT_GT(std::sqrt(squares / n), 0.02) << "audible";
        EXPECT_LT(std::fabs(sum / n), 0.002) << "no offset";
        EXPECT_LE(peak, 0.5) << "modest level, far from clipping";
        EXPECT_LT(step, 0.25) << "no click inside";
        EXPECT_LT(std::abs(clip->samples.front()), 100);
        EXPECT_LT(std::abs(clip->samples.back()), 100);
    }
}

}  // namespace
}  // namespace zh
