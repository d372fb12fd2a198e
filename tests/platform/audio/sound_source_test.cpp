/*
 * Steps an engine in fixed frames of 0.05 s and counts how long sounds last, for one SoundSource
 * on an object and for the one-shots of the audio system. The fixture gives the source a
 * half-second tone, and each TEST_P runs once with sound requested and once without. A sound does
 * not advance in the frame it was started in, so the counts begin with the frame after it.
 */
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/content/registry.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"

namespace zh {

// Has to stay outside the unnamed namespace below; declared in there it would be a different
// function, and the link would fail.
void registerAudioTypes(Registry& registry);

namespace {

constexpr float frameTime = 0.05f;  // seconds
constexpr int toneFrames = 10;      // "tone" lasts 0.5 s: ten frames at pitch 1

// Every case runs silent and, where OpenAL's null driver is there, against a device as well: the
// model must not depend on which.
class SoundSourceTest : public ::testing::TestWithParam<bool> {
protected:
    SoundSourceTest() {
        // Half of a second's worth of samples gives 0.5 s whatever the sample rate. The samples
        // are constant because the tests depend on the length alone.
        engine.audio().addClip({"tone", std::vector<std::int16_t>(AudioClip::sampleRate / 2, 1000)});
        source.setClip("tone");
    }
    // Frames until the source stops, counting from the frame it was started in; -1 if it never does.
    int framesUntilSilent(int limit = 1000) {
        engine.frame(frameTime);  // the frame the source started in
        for (int n = 1; n <= limit; ++n) {
            engine.frame(frameTime);
            if (!source.isPlaying()) return n;
        }
        // Means only that the source was still playing after `limit` frames.
        return -1;
    }

    // Engine, scene, object and source are each built from the one before, so this order must
    // stay. Destruction runs backwards, which keeps the engine alive until the scene is gone.
    Engine engine{{.sound = GetParam(), .seed = 1}};
    Scene scene{engine, "test"};
    GameObject& speaker = scene.create("speaker");
    SoundSource& source = speaker.add<SoundSource>();
};

TEST_P(SoundSourceTest, PlaysForLengthOverPitchThenStops) {
    struct Case {
        float pitch;
        int frames;
    };
    // At pitch 2 the 0.5 s tone takes 0.25 s, or 5 frames; at pitch 0.5 it takes 1 s, or 20
    // frames.
    for (Case c : {Case{1, toneFrames}, Case{2, toneFrames / 2}, Case{0.5f, toneFrames * 2}}) {
        source.pitch = c.pitch;
        source.play();
        EXPECT_TRUE(source.isPlaying());
        EXPECT_EQ(framesUntilSilent(), c.frames) << "pitch " << c.pitch;
    }
}

TEST_P(SoundSourceTest, CountsRealTimeAtTimeScaleZero) {
    // Game time stands still from here on, so the sound can end only if it counts the real frame
    // time.
    engine.time().setTimeScale(0);
    source.play();
    EXPECT_EQ(framesUntilSilent(), toneFrames);
}

TEST_P(SoundSourceTest, LoopKeepsPlayingUntilStopped) {
    source.loop = true;
    source.play();
    // 200 frames are 10 s, twenty times the length of the tone.
    EXPECT_EQ(framesUntilSilent(200), -1);
    // The position wraps at the loop seam instead of growing on.
    EXPECT_LT(source.time(), 0.5f);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
    engine.frame(frameTime);
    EXPECT_FALSE(source.isPlaying());
}

TEST_P(SoundSourceTest, PlayIfIdleLeavesAPlayingSourceAlone) {
    source.play();
    engine.frame(frameTime);
    for (int n = 1; n < toneFrames; ++n) {
        engine.frame(frameTime);
        if (!source.isPlaying()) source.play();  // the game's "plays if idle"
    }
    // Nine counted frames put the position at 0.45 s. A restart inside the loop would have left it
    // lower, and the sound would outlast the next frame.
    EXPECT_NEAR(source.time(), (toneFrames - 1) * frameTime, 1e-4);
    engine.frame(frameTime);
    EXPECT_FALSE(source.isPlaying()) << "ends when the first play ends";
}

TEST_P(SoundSourceTest, PlayRestartsAndClipChangeStops) {
    source.play();
    engine.frame(frameTime);
    engine.frame(frameTime);
    source.play();
    // The second play goes back from 0.05 s to the start, so the full ten frames follow again.
    EXPECT_EQ(source.time(), 0.0f);
    EXPECT_EQ(framesUntilSilent(), toneFrames);
    source.play();
    // A new clip stops the old one and does not start by itself; that takes another play.
    source.setClip("jump");
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip(), "jump");
}

TEST_P(SoundSourceTest, HiddenObjectFallsSilentAndCannotPlay) {
    source.loop = true;
    source.play();
    speaker.setActive(false);
    EXPECT_FALSE(source.isPlaying());
    // Playing on a hidden object is refused with a log line.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log().contains("object is inactive"));
}

TEST_P(SoundSourceTest, MissingClipPlaysNothingAndSaysSo) {
    log().clear();
    source.setClip("no such clip");
    source.play();
    source.play();
    EXPECT_FALSE(source.isPlaying());
    std::size_t warnings = 0;
    for (const auto& line : log().lines()) warnings += line.find("no such clip") != std::string::npos;
    // Two plays of the missing clip give one warning, so a sound triggered again and again does
    // not flood the log.
    EXPECT_EQ(warnings, 1u);
}

TEST_P(SoundSourceTest, PlayOnAwakeStartsWhenShown) {
    source.playOnAwake = true;
    source.loop = true;
    // The source was added before playOnAwake was set, yet the flag still counts, because the
    // start happens in the frame. Hiding and showing the object makes it start again.
    engine.frame(frameTime);
    EXPECT_TRUE(source.isPlaying());
    speaker.setActive(false);
    engine.frame(frameTime);
    EXPECT_FALSE(source.isPlaying());
    speaker.setActive(true);
    engine.frame(frameTime);
    EXPECT_TRUE(source.isPlaying());
}

TEST_P(SoundSourceTest, OneShotOutlivesItsObjectAndIsRecorded) {
    AudioSystem& audio = engine.audio();
    audio.clearRecentOneShots();
    source.loop = true;
    source.play();
    audio.playClipAtPoint("tone", {3, 4, 0}, 0.8f);
    speaker.destroy();
    // `speaker` and `source` refer to removed objects after this, so the rest of the test goes
    // through `audio` only.
    scene.removeDestroyed();
    ASSERT_EQ(audio.recentOneShots().size(), 1u);
    EXPECT_EQ(audio.recentOneShots().back().clip, "tone");
    EXPECT_EQ(audio.recentOneShots().back().position, (Vec3{3, 4, 0}));
    EXPECT_FLOAT_EQ(audio.recentOneShots().back().volume, 0.8f);
    engine.frame(frameTime);
    for (int n = 1; n < toneFrames; ++n) engine.frame(frameTime);
    // After the uncounted first frame and nine more the one-shot is at 0.45 s and still playing;
    // the next frame ends it.
    EXPECT_EQ(audio.playingOneShots(), 1u);
    engine.frame(frameTime);
    EXPECT_EQ(audio.playingOneShots(), 0u);
}

TEST_P(SoundSourceTest, OneShotsAreBounded) {
    AudioSystem& audio = engine.audio();
    for (std::size_t i = 0; i < AudioSystem::maximumOneShots + 5; ++i) audio.playClipAtPoint("coin", {}, 1);
    // Five more were asked for than may play at once. The record of recent one-shots has a limit
    // of its own.
    EXPECT_EQ(audio.playingOneShots(), AudioSystem::maximumOneShots);
    EXPECT_EQ(audio.recentOneShots().size(), AudioSystem::recordedOneShots);
    audio.playClipAtPoint("no such clip", {}, 1);
    // A clip that does not exist is not recorded, so the last entry is still a coin.
    EXPECT_EQ(audio.recentOneShots().back().clip, "coin");
}

TEST_P(SoundSourceTest, GainIsVolumeTimesGroupChain) {
    struct Case {
        const char* group;
        float volume, masterDb, gain;
    };
    // Music at -6 dB has a group gain of about 0.501, and times 0.5 that is 0.25. A volume of 7
    // counts as 1. An unknown group leaves the source's own volume at 0 dB and is logged.
    const Case cases[] = {
        {"Master", 1, 0, 1}, {"Music", 0.5f, -6, 0.25f}, {"Effects", 0.8f, -80, 0}, {"Nowhere", 0.5f, 0, 0.5f},
        {"Music", 7, 0, 1},
    };
    for (const Case& c : cases) {
        source.outputGroup = c.group;
        source.volume = c.volume;
        engine.audio().mixer().setFloat("Volume", c.masterDb);
        EXPECT_NEAR(source.effectiveGain(), c.gain, 2e-3) << c.group << " at " << c.masterDb << " dB";
    }
    EXPECT_TRUE(log().contains("no output group \"Nowhere\""));
}

// Synthesis is for a device that plays: silent, or on the null driver, a synthesised clip plays
// its full length in the model and is never made.
TEST_P(SoundSourceTest, SynthesisedClipsPlayTheirLengthWithoutBeingMade) {
    source.setClip("win");
    source.play();
    engine.audio().playClipAtPoint("coin", {});
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(engine.audio().playingOneShots(), 1u);
    EXPECT_NEAR(*engine.audio().clipLength("win"), 2.1f, 1e-3f);
    EXPECT_EQ(framesUntilSilent(), 42);  // 2.1 s at 0.05 s a frame
    EXPECT_EQ(engine.audio().playingOneShots(), 0u);
    // A device that is really heard may need the samples, so the check is limited to the other
    // cases.
    if (!engine.audio().audible()) {
        EXPECT_FALSE(engine.audio().made("win"));
        EXPECT_FALSE(engine.audio().made("coin"));
    }
}

TEST_P(SoundSourceTest, SaysOnceWhetherItIsSilent) {
    // The fixture's engine has its own audio system already, so its lines must be gone before a
    // second system is built and counted.
    log().clear();
    AudioSystem audio(GetParam());
    std::size_t lines = 0;
    for (const auto& line : log().lines()) lines += line.find("Audio: ") != std::string::npos;
    EXPECT_EQ(lines, 1u);
    if (!GetParam()) {
        EXPECT_FALSE(audio.hasDevice());
    }
    // Asking for sound does not guarantee a device, so the run with sound may end up here as well.
    if (!audio.hasDevice()) {
        EXPECT_TRUE(log().contains("runs silent"));
    }
}

// The generator names the runs, so they appear as Silent and WithDevice instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Device, SoundSourceTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WithDevice" : "Silent"; });

TEST(SoundSourceType, SceneFilesCanNameIt) {
    Registry registry;
    registerAudioTypes(registry);
    auto component = registry.create(SoundSource::componentTypeName);
    ASSERT_NE(component, nullptr);
    // The registry returns a general component, so the cast is what proves that the name leads to
    // a SoundSource.
    EXPECT_NE(dynamic_cast<SoundSource*>(component.get()), nullptr);
}

}  // namespace
}  // namespace zh
