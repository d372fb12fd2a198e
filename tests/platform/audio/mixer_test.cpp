/*
 * Checks how the mixer turns its decibel parameter into a linear gain, what it refuses, and that
 * the audio system hands out its own mixer by name. The first two tests need only an AudioMixer
 * and no sound device.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio.h"

namespace zh {
namespace {

TEST(Mixer, VolumeInDecibelsSetsTheMasterGain) {
    struct Case {
        float decibels, gain, readBack;
    };
    // The gain is 10^(dB/20), so -20 gives 0.1. Input is held between -80 and 20: 40 reads back as
    // 20 with gain 10, and -200 reads back as -80.
    const Case cases[] = {
        {0, 1, 0},           {-6, 0.501f, -6},    {-20, 0.1f, -20}, {-80, 0, -80},
        {-200, 0, -80},      {6, 1.995f, 6},      {40, 10, 20},
    };
    for (const Case& c : cases) {
        AudioMixer mixer("Main");
        EXPECT_TRUE(mixer.setFloat("Volume", c.decibels));
        EXPECT_NEAR(mixer.groupGain("Master"), c.gain, 1e-3) << c.decibels << " dB";
        EXPECT_NEAR(mixer.groupGain("Effects"), c.gain, 1e-3) << "children follow the master";
        // A value no case expects, so getFloat has to write it.
        float value = 123;
        EXPECT_TRUE(mixer.getFloat("Volume", value));
        EXPECT_EQ(value, c.readBack);
    }
}

TEST(Mixer, RefusesWhatItDoesNotHave) {
    AudioMixer mixer("Main");
    float value = 7;
    EXPECT_FALSE(mixer.setFloat("volume", -10)) << "names are case-sensitive";
    EXPECT_FALSE(mixer.getFloat("Pitch", value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(mixer.setFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    // Neither the misspelt name nor the NaN has moved the gain from its start.
    EXPECT_EQ(mixer.groupGain("Master"), 1);
    EXPECT_EQ(mixer.findGroup("Ambience"), -1);
    for (const char* group : {"Master", "Music", "Effects"}) EXPECT_GE(mixer.findGroup(group), 0) << group;
}

TEST(Mixer, TheSystemOffersItByName) {
    AudioSystem audio(false);
    EXPECT_EQ(audio.findMixer("Main"), &audio.mixer());
    EXPECT_EQ(audio.findMixer("Other"), nullptr);
}

}  // namespace
}  // namespace zh
