// The sound catalogue and the button click: the variance bounds with a fixed seed, exact values
// without variance, the first of two equal names, case-sensitive names with the warning, one
// manager per process across scene loads, and a click that does not restart while it sounds.
#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "game/audio/audio_manager.h"
#include "game/audio/button_audio.h"

namespace zh::game::testing {
namespace {

Sound entry(std::string name, std::string clip, float volumeVariance = 0.1f, float pitchVariance = 0.1f) {
    Sound s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.volumeVariance = volumeVariance;
    s.pitchVariance = pitchVariance;
    return s;
}

// A manager with `sounds` on a new object of the active scene, woken as a loaded scene would.
AudioManager& manager(RunWorld& world, std::vector<Sound> sounds, const char* group = "Music") {
    GameObject& o = world.object("Audio Manager");
    AudioManager& m = o.add<AudioManager>();
    m.sounds = std::move(sounds);
    m.mixerGroup = group;
    world.scene().wake(o);
    return m;
}

TEST(AudioManager, PlaysWithinTheVarianceAndExactlyWithoutIt) {
    RunWorld world;
    AudioManager& m = manager(world, {entry("Coin", "coin"), entry("Click", "click", 0, 0)});
    m.sounds[1].volume = 0.5f;
    m.sounds[1].pitch = 1.25f;
    SoundSource& coin = *m.sounds[0].source.get();
    float lowest = 2, highest = 0;
    for (int i = 0; i < 200; ++i) {
        m.Play("Coin");
        EXPECT_TRUE(coin.isPlaying());
        EXPECT_GE(coin.volume, 0.75f * 0.95f - 1e-6f);
        EXPECT_LE(coin.volume, 0.75f * 1.05f + 1e-6f);
        EXPECT_GE(coin.pitch, 0.95f - 1e-6f);
        EXPECT_LE(coin.pitch, 1.05f + 1e-6f);
        lowest = std::min(lowest, coin.pitch);
        highest = std::max(highest, coin.pitch);
    }
    EXPECT_LT(lowest, 0.96f);  // the draws do spread over the range
    EXPECT_GT(highest, 1.04f);
    m.Play("Click");
    EXPECT_EQ(m.sounds[1].source->volume, 0.5f);
    EXPECT_EQ(m.sounds[1].source->pitch, 1.25f);
    EXPECT_EQ(m.sounds[1].source->outputGroup, "Music");
    EXPECT_FALSE(log().contains("not found"));
}

TEST(AudioManager, TheSameSeedGivesTheSameSounds) {
    std::vector<float> heard[2];
    for (auto& run : heard) {
        RunWorld world;
        world.engine.random().seed(7);
        AudioManager& m = manager(world, {entry("Jump", "jump")});
        for (int i = 0; i < 5; ++i) {
            m.Play("Jump");
            run.push_back(m.sounds[0].source->pitch);
        }
    }
    EXPECT_EQ(heard[0], heard[1]);
}

TEST(AudioManager, NamesAreExactAndTheFirstOfTwoPlays) {
    const struct {
        const char* played;
        int source;  // which entry's source plays; -1 for none
    } cases[] = {{"Coin", 0}, {"coin", -1}, {"Coin ", -1}, {"Jump", 2}, {"", -1}};
    for (const auto& c : cases) {
        RunWorld world;
        AudioManager& m = manager(world, {entry("Coin", "coin"), entry("Coin", "checkpoint"), entry("Jump", "jump")});
        m.Play(c.played);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(m.sounds[i].source->isPlaying(), i == c.source) << c.played << i;
        EXPECT_EQ(log().contains(std::string("Sound: ") + c.played + " not found!"), c.source < 0) << c.played;
    }
    RunWorld world;
    manager(world, {}).Play("Coin");
    EXPECT_TRUE(log().contains("Sound: Coin not found!"));
}

TEST(AudioManager, TheFirstManagerStaysAcrossLoadsAndKeepsItsLoopPlaying) {
    RunWorld world;
    world.builders["Start Scene"] = [](Scene& scene) {
        GameObject& o = scene.create("Audio Manager");
        AudioManager& m = o.add<AudioManager>();
        Sound music = entry("Menu Music", "music", 0, 0);
        music.loop = true;
        m.sounds = {music};
    };
    world.engine.scenes().loadNow("Start Scene");
    AudioManager* first = AudioManager::instance();
    ASSERT_NE(first, nullptr);
    first->Play("Menu Music");
    for (const char* scene : {"Level 1", "Start Scene", "Start Scene"}) {
        world.engine.scenes().loadNow(scene);
        world.frames(2);
        EXPECT_EQ(AudioManager::instance(), first) << scene;
        EXPECT_EQ(world.scene().find("Audio Manager"), nullptr) << scene;  // the copy removed itself
        EXPECT_TRUE(first->sounds[0].source->isPlaying()) << scene;
    }
}

TEST(ButtonAudio, AQuickSecondPressDoesNotRestartTheClick) {
    RunWorld world;
    GameObject& sound = world.object("Click");
    SoundSource& click = sound.add<SoundSource>();
    click.setClip("click");
    world.scene().wake(sound);
    ButtonAudio& audio = world.add<ButtonAudio>("Button Audio");
    audio.ButtonObject1 = sound.ref();
    world.frames(1);
    audio.ButtonGetsPressed();
    world.frames(2);
    float into = click.time();
    EXPECT_GT(into, 0);
    audio.ButtonGetsPressed();  // still sounding: nothing happens
    EXPECT_EQ(click.time(), into);
    world.frames(10);  // the click is over
    ASSERT_FALSE(click.isPlaying());
    audio.ButtonGetsPressed();
    EXPECT_TRUE(click.isPlaying());
}

}  // namespace
}  // namespace zh::game::testing
