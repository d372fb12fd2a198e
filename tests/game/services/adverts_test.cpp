// The video buttons and the interstitial counter against the local advert service, frame by
// frame: what a finished, skipped or failed video pays, and the faults the buttons mend (only their
// own placement pays, a gone button hears nothing, level 5 multiplies once, the counter never
// stops for good).
#include <gtest/gtest.h>

#include "../progress/run_world.h"
#include "game/services/add_manager.h"
#include "game/services/rewarded_video.h"
#include "platform/services/local_ad_service.h"
#include "platform/ui/button.h"
#include "tests/support/advert_config.h"

namespace zh::game::testing {
namespace {

constexpr float frame = 0.1f;  // seconds

struct AdvertRun : ::testing::Test {
    LocalAdService service{testing_support::testAdvertConfig()};
    RunWorld world;

    AdvertRun() {
        world.engine.setAdverts(&service);
        world.engine.advertAccount = {"1111", "2222", false};
    }
    void frames(int n) { world.frames(n, frame); }

    // A video button of type B, after its start and the placements' loading.
    template <class B>
    B& videoButton(const char* name = "Video", bool firstLoad = true) {
        GameObject& o = world.object(name);
        Button& button = o.add<Button>();
        B& b = o.add<B>();
        world.scene().wake(o);
        frames(1);
        if (firstLoad) {
            EXPECT_FALSE(button.interactable) << "not ready before the first load";
        }
        frames(3);
        EXPECT_TRUE(button.interactable);
        return b;
    }
    void watch(AdResult result, bool interstitial = false) {
        service.forceNextResult(result);
        if (interstitial) service.showDefault();
        else service.show("rewardedVideo");
        frames(3);
    }
    void finishedRun(int classNumber, float time, float complete, float coins) {
        FinishClassValues& v = shared.FinishControllerLevel(classNumber);
        v.CoinsForTime2 = time;
        v.CoinsForComplete2 = complete;
        v.CoinScoreFinished = coins;
        v.TotalCoins = time + complete + coins;
    }
};

TEST_F(AdvertRun, TheButtonInitialisesWithTheMainIdentifierAndShowsItsPlacement) {
    videoButton<RewardedAddManager1>();
    EXPECT_EQ(service.calls().front(), "isReady rewardedVideo");
    EXPECT_EQ(service.calls()[1], "initialize 2222 false");
    world.scene().find("Video")->get<Button>()->onClick.invoke();
    EXPECT_EQ(service.calls().back(), "show rewardedVideo");
}

TEST_F(AdvertRun, AFinishedVideoPaysOnEveryLevelButFiveAndOnlyForItsOwnPlacement) {
    struct Case {
        float level;
        AdResult result;
        bool interstitial;
        float watched, button;
        bool warning;
    };
    const Case cases[] = {
        {3, AdResult::finished, false, 1, 0, false},
        {1, AdResult::finished, false, 1, 0, false},
        {10, AdResult::finished, false, 1, 0, false},
        {5, AdResult::finished, false, 0, 1, false},    // level 5 has its own button
        {0, AdResult::finished, false, 0, 1, false},    // no level played yet
        {3, AdResult::skipped, false, 0, 1, false},
        {3, AdResult::failed, false, 0, 1, true},
        {3, AdResult::finished, true, 0, 1, false},     // an interstitial watched to the end pays nothing
    };
    videoButton<RewardedAddManager1>();
    for (const Case& c : cases) {
        shared.LevelLoadManager.WhatLevelIsPlaying = c.level;
        shared.RewardedAddManager1.WatchedViedeo = 0;
        shared.RewardedAddManager1.Button2 = 1;
        log().clear();
        watch(c.result, c.interstitial);
        EXPECT_EQ(shared.RewardedAddManager1.WatchedViedeo, c.watched) << c.level << adResultName(c.result);
        EXPECT_EQ(shared.RewardedAddManager1.Button2, c.button) << c.level << adResultName(c.result);
        EXPECT_EQ(log().contains("The ad did not finish due to an error."), c.warning);
        frames(3);  // loaded again
    }
}

TEST_F(AdvertRun, TheX5ValuesFollowEveryClassesBaseParts) {
    videoButton<RewardedAddManager1>();
    finishedRun(5, 12, 100, 7);  // level 3's class
    frames(1);
    const Mal5Values& x5 = shared.RewardedAddManager1.x5(5);
    EXPECT_EQ(x5.CoinsForTime2Mal5, 60);
    EXPECT_EQ(x5.CoinsForComplete2Mal5, 500);
    EXPECT_EQ(x5.CoinScoreFinished2Mal5, 35);
    EXPECT_EQ(shared.RewardedAddManager1.x5(1).CoinsForTime2Mal5, 0);
}

TEST_F(AdvertRun, AButtonGoneWithItsSceneHearsNoMoreAdverts) {
    RewardedAddManager& stale = videoButton<RewardedAddManager>("Old Video");
    stale.gameObject().destroy();
    frames(1);
    videoButton<RewardedAddManager>("Video", false);
    finishedRun(6, 10, 150, 4);
    watch(AdResult::finished);
    // One living button: multiplied once, not once more for the registration of the gone one.
    EXPECT_EQ(shared.FinishControllerLevel(6).CoinsForComplete2, 750);
}

TEST_F(AdvertRun, LevelFivesVideoMultipliesTheClassPartsOnceAndHidesTheButton) {
    shared.LevelLoadManager.WhatLevelIsPlaying = 5;
    shared.RewardedAddManager1.Button2 = 1;
    videoButton<RewardedAddManager>();
    EXPECT_EQ(service.calls()[1], "initialize 1111 false");  // the second identifier
    finishedRun(6, 10, 150, 4);
    watch(AdResult::finished);
    const FinishClassValues& v = shared.FinishControllerLevel(6);
    EXPECT_EQ(v.CoinsForTime2, 50);
    EXPECT_EQ(v.CoinsForComplete2, 750);
    EXPECT_EQ(v.CoinScoreFinished, 20);
    EXPECT_EQ(v.TotalCoins, 820);
    EXPECT_EQ(shared.RewardedAddManager1.WatchedViedeo, 0);
    EXPECT_EQ(shared.RewardedAddManager1.Button2, 0);  // the panel hides the button from the next frame
    watch(AdResult::skipped);
    EXPECT_EQ(v.CoinsForComplete2, 750);
}

TEST_F(AdvertRun, TheInterstitialFollowsTheFourthCountedGameThenEveryTwoOrThree) {
    world.add<AddManager>("Adverts");
    frames(3);
    AddManager& adverts = *world.scene().find("Adverts")->get<AddManager>();
    EXPECT_EQ(service.calls().front(), "initialize 2222 false");
    auto shows = [&] { return std::count(service.calls().begin(), service.calls().end(), "showDefault"); };
    std::vector<int> gamesBetween;
    int games = 0;
    for (int game = 0; game < 30; ++game) {
        // Every third game the video was watched: it does not count.
        shared.RewardedAddManager1.WatchedViedeo = game % 3 == 2 ? 1 : 0;
        auto before = shows();
        adverts.GoToMenu();
        games += shared.RewardedAddManager1.WatchedViedeo == 0;
        frames(20);  // the advert plays and ends
        if (shows() > before) gamesBetween.push_back(std::exchange(games, 0));
    }
    ASSERT_GE(gamesBetween.size(), 5u);
    EXPECT_EQ(gamesBetween.front(), 4);
    for (std::size_t i = 1; i < gamesBetween.size(); ++i) EXPECT_TRUE(gamesBetween[i] == 2 || gamesBetween[i] == 3);
}

TEST_F(AdvertRun, ACounterTakenBelowZeroStillShowsTheInterstitial) {
    world.add<AddManager>("Adverts");
    frames(3);
    shared.AddManager.HowManyGamesArePlayed = -1;  // two counted games in one frame
    frames(1);
    EXPECT_EQ(service.calls().back(), "showDefault");
    float next = shared.AddManager.HowManyGamesArePlayed;
    EXPECT_TRUE(next == 2 || next == 3);
}

}  // namespace
}  // namespace zh::game::testing
