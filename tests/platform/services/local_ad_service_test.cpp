// The local advert service as the game meets it: placements load after initialising, an advert
// starts at the next frame and ends with the right result, every notification arrives at the start
// of a frame and never inside a call, and the engine holds the game while an advert covers it.
#include "platform/services/local_ad_service.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "tests/support/advert_config.h"

namespace zh {
namespace {

// Runs LocalAdService on hand-driven frames of 0.1 s, so every length and wait can be counted in
// frames. Calls such as show only ask for something, and the notices come out of a later
// beginFrame, where a Recorder turns them into lines that are compared in order. Most tests first
// bring both placements to ready and drop those notices, so their lists hold only what the advert
// itself caused. The last test lets Engine drive the service, and checks that game time and sound
// stand still while the overlay is up and move on afterwards.
constexpr float frame = 0.1f;  // seconds

// Writes down every notification as one line.
struct Recorder : AdListener {
    std::vector<std::string> seen;
    void onAdReady(std::string_view p) override { seen.push_back("ready " + std::string(p)); }
    void onAdStarted(std::string_view p) override { seen.push_back("started " + std::string(p)); }
    // Leaves out the placement, so the finished line that follows it is what shows which placement
    // failed.
    void onAdFailed(std::string_view) override { seen.push_back("failed"); }
    void onAdFinished(std::string_view p, AdResult r) override {
        seen.push_back("finished " + std::string(p) + " " + adResultName(r));
    }
    // Empties the list as it returns it, so each check sees only the lines since the previous
    // take.
    std::vector<std::string> take() { return std::exchange(seen, {}); }
};

// Kept apart from the gtest fixture so that a test can also build fresh ones of its own. The order
// of the members matters: the subscription needs the service and the recorder to exist, and being
// declared last it is destroyed first, while both are still alive.
struct AdvertWorld {
    LocalAdService service{testing_support::testAdvertConfig()};
    Recorder recorder;
    Subscription listening = service.addListener(recorder);

    void frames(int n) {
        for (int i = 0; i < n; ++i) service.beginFrame(frame);
    }
    // Two frames of 0.1 s cover the 0.2 s of loading. The two ready lines are then thrown away.
    void readyBoth() {
        service.initialize("2222", false);
        frames(2);
        recorder.take();
    }
};

struct Adverts : ::testing::Test, AdvertWorld {};

using Lines = std::vector<std::string>;

TEST_F(Adverts, PlacementsLoadOnlyAfterInitialisingAndSayReadyOnAFrame) {
    // Half a second is longer than the loading takes, so this shows that time before initialising
    // does not count towards it.
    frames(5);
    EXPECT_FALSE(service.isReady("rewardedVideo"));
    service.initialize("2222", false);
    frames(1);
    EXPECT_FALSE(service.isReady("rewardedVideo"));
    frames(1);  // 0.2 s of loading
    EXPECT_TRUE(service.isReady("rewardedVideo"));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(recorder.take(), (Lines{"ready rewardedVideo", "ready video"}));
    EXPECT_FALSE(service.isReady("banner"));
}

TEST_F(Adverts, ARewardedVideoStartsAtTheNextFrameAndFinishesAfterItsLength) {
    readyBoth();
    service.show("rewardedVideo");
    EXPECT_TRUE(recorder.seen.empty());  // nothing inside the call
    // The call itself uses up the readiness, one frame before the advert starts.
    EXPECT_FALSE(service.isReady("rewardedVideo"));
    frames(1);
    EXPECT_EQ(recorder.take(), (Lines{"started rewardedVideo"}));
    ASSERT_TRUE(service.overlay());
    EXPECT_EQ(service.overlay()->secondsLeft(), 1);
    // The frame that starts the advert uses none of its 1 s: after nine more frames 0.9 s have
    // passed and it is still up, and the tenth ends it.
    frames(9);
    EXPECT_TRUE(service.overlay());
    frames(1);
    EXPECT_FALSE(service.overlay());
    EXPECT_EQ(recorder.take(), (Lines{"finished rewardedVideo finished"}));
    frames(2);  // and it loads again
    EXPECT_EQ(recorder.take(), (Lines{"ready rewardedVideo"}));
}

TEST_F(Adverts, ClosingEarlySkipsAndAnInterstitialClosesOnlyAfterItsWait) {
    readyBoth();
    service.show("rewardedVideo");
    frames(2);
    EXPECT_TRUE(service.overlay()->close());
    frames(1);
    EXPECT_EQ(recorder.take(), (Lines{"started rewardedVideo", "finished rewardedVideo skipped"}));

    service.showDefault();
    frames(3);
    AdvertOverlay* advert = service.overlay();
    ASSERT_TRUE(advert);
    EXPECT_EQ(advert->showing().placement, "video");
    EXPECT_FALSE(advert->close());
    // Three more frames are enough to make it closable, so at most 0.3 s remain here: the count is
    // rounded up to whole seconds.
    EXPECT_EQ(advert->secondsUntilClosable(), 1);
    frames(3);
    EXPECT_TRUE(advert->canClose());
    EXPECT_TRUE(advert->close());
    frames(1);
    // The rewarded placement, used by the first advert, loads again during these frames, so its
    // ready line is in this list too.
    EXPECT_EQ(recorder.take(), (Lines{"ready rewardedVideo", "started video", "finished video skipped"}));
}

TEST_F(Adverts, WhatCannotBeShownFailsOnTheNextFrame) {
    struct Case {
        const char* what;
        std::function<void(AdvertWorld&)> act;
        Lines seen;
    };
    const Case cases[] = {
        {"before initialising", [](AdvertWorld& t) { t.service.show("rewardedVideo"); },
         {"failed", "finished rewardedVideo failed"}},
        {"an unknown placement", [](AdvertWorld& t) { t.readyBoth(); t.service.show("banner"); },
         {"failed", "finished banner failed"}},
        {"while loading", [](AdvertWorld& t) { t.service.initialize("2222", false); t.service.show("video"); },
         {"failed", "finished video failed"}},
        {"while another shows",
         [](AdvertWorld& t) {
             t.readyBoth();
             t.service.show("rewardedVideo");
             // Asked for before the first advert has even started, and still refused. The refusal
             // is reported ahead of the start in the same frame.
             t.service.showDefault();
         },
         {"failed", "finished video failed", "started rewardedVideo"}},
        {"a forced failure", [](AdvertWorld& t) { t.readyBoth(); t.service.forceNextResult(AdResult::failed); t.service.show("video"); },
         {"failed", "finished video failed"}},
        {"a forced finish", [](AdvertWorld& t) { t.readyBoth(); t.service.forceNextResult(AdResult::finished); t.service.show("video"); },
         {"started video"}},
    };
    for (const Case& c : cases) {
        // A new world for each case, because a forced result or a loaded placement would carry
        // over into the next one.
        AdvertWorld t;
        c.act(t);
        EXPECT_TRUE(t.recorder.seen.empty()) << c.what;
        t.frames(1);
        EXPECT_EQ(t.recorder.take(), c.seen) << c.what;
    }
}

TEST_F(Adverts, AForcedResultEndsTheAdvertAtTheFrameAfterItStarted) {
    readyBoth();
    service.forceNextResult(AdResult::skipped);
    service.show("rewardedVideo");
    // The first frame starts the advert and the second ends it, long before its 1 s is over.
    frames(2);
    EXPECT_EQ(recorder.take(), (Lines{"started rewardedVideo", "finished rewardedVideo skipped"}));
    EXPECT_EQ(service.calls(), (std::deque<std::string>{"initialize 2222 false", "show rewardedVideo"}));
}

TEST_F(Adverts, AGoneListenerHearsNothingAndASecondInitialiseKeepsTheFirstAccount) {
    Recorder other;
    {
        // Ends with this block, before any notice is due, so the other recorder must stay empty.
        Subscription gone = service.addListener(other);
    }
    service.initialize("2222", false);
    service.initialize("1111", true);
    frames(2);
    EXPECT_TRUE(other.seen.empty());
    // One ready line for each of the two placements: the second initialise did not announce them
    // again.
    EXPECT_EQ(recorder.take().size(), 2u);
    service.show("rewardedVideo");
    frames(1);
    // The second call asked for test mode, so false here means the first call's setting stood.
    EXPECT_FALSE(service.overlay()->showing().testMode);
}

TEST(AdvertsInTheEngine, AnAdvertHoldsTimeSoundAndTheControlsUntilItEnds) {
    // Declared before the engine, which is given a pointer to it, so that it outlives the engine.
    LocalAdService service{testing_support::testAdvertConfig()};
    Engine engine{{.sound = false, .seed = 1}};
    engine.setAdverts(&service);
    Scene scene{engine, "test"};
    GameObject& music = scene.create("Music");
    SoundSource& source = music.add<SoundSource>();
    source.setClip("music");
    source.loop = true;
    scene.wake(music);
    source.play();
    service.initialize("2222", false);
    // Three frames pass the 0.2 s of loading, and also let the game clock and the music advance
    // before their values are noted.
    for (int i = 0; i < 3; ++i) engine.frame(frame);
    float gameTime = engine.time().time();
    float played = source.time();
    service.show("rewardedVideo");
    engine.frame(frame);  // it starts
    ASSERT_TRUE(service.overlay());
    // With the starting frame behind it the advert is now 0.5 s into its 1 s, so it cannot have
    // ended by itself.
    for (int i = 0; i < 5; ++i) engine.frame(frame);
    EXPECT_EQ(engine.time().time(), gameTime);  // held from the frame it started in
    EXPECT_EQ(engine.time().timeScale(), 1);            // the game's own setting is left alone
    EXPECT_FLOAT_EQ(source.time(), played);
    EXPECT_TRUE(engine.audio().paused());
    engine.input().pressKey(Key::escape);  // the player closes it: the key goes to the advert
    engine.frame(frame);
    engine.input().releaseKey(Key::escape);
    engine.frame(frame);
    EXPECT_FALSE(service.overlay());
    EXPECT_FALSE(engine.audio().paused());
    // One frame after the overlay has gone, to let the clock and the music move past the values
    // noted earlier.
    engine.frame(frame);
    EXPECT_GT(engine.time().time(), gameTime);
    EXPECT_GT(source.time(), played);
}

}  // namespace
}  // namespace zh
