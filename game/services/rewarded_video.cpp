#include "game/services/rewarded_video.h"

#include "game/state/shared_values.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

namespace {

// The finish class that serves level 5, whose parts the level-5 button multiplies.
constexpr int levelFiveClass = 6;

}  // namespace

void RewardedVideoButton::describe(Fields& f) {
    f.field("myPlacementId", myPlacementId);
    f.handler("ShowRewardedVideo", &RewardedVideoButton::ShowRewardedVideo);
}

void RewardedVideoButton::start() {
    const AdvertAccount& account = engine().advertAccount;
    gameId = account.gameId;
    gameIdAndroid = account.gameIdAndroid;
    AdService* service = engine().adverts();
    myButton = gameObject().getRef<Button>();
    if (Button* button = myButton.get()) {
        button->interactable = service && service->isReady(myPlacementId);
        // A handle, not `this`: the handler list belongs to the button, which could outlive us.
        button->onClick.add([self = Ref<RewardedVideoButton>(this, gameObject().id())] {
            if (RewardedVideoButton* b = self.get()) b->ShowRewardedVideo();
        });
    }
    if (!service) {
        log().warning("Adverts: no advert service; the video button stays disabled");
        return;
    }
    listening_ = service->addListener(*this);
    service->initialize(initialisingId(), account.testMode);
}

void RewardedVideoButton::ShowRewardedVideo() {
    if (AdService* service = engine().adverts()) service->show(myPlacementId);
}

void RewardedVideoButton::onAdReady(std::string_view placement) {
    if (Button* button = myButton.get(); button && placement == myPlacementId) button->interactable = true;
}

void RewardedVideoButton::onAdFinished(std::string_view placement, AdResult result) {
    // Only this button's own placement pays: an interstitial watched to the end is no reward.
    if (placement != myPlacementId) return;
    if (result == AdResult::failed) log().warning("The ad did not finish due to an error.");
    if (result == AdResult::finished) videoWatched();
}

void RewardedAddManager1::update() {
    for (const FinishClassRow& row : finishClassRows) {
        const FinishClassValues& v = shared.FinishControllerLevel(row.classNumber);
        Mal5Values& x5 = shared.RewardedAddManager1.x5(row.classNumber);
        x5.CoinsForTime2Mal5 = 5 * v.CoinsForTime2;
        x5.CoinsForComplete2Mal5 = 5 * v.CoinsForComplete2;
        x5.CoinScoreFinished2Mal5 = 5 * v.CoinScoreFinished;
    }
}

void RewardedAddManager1::videoWatched() {
    float level = shared.LevelLoadManager.WhatLevelIsPlaying;
    // Level 5 has its own button; any other value is no level at all.
    for (float paying : {1.0f, 2.0f, 3.0f, 4.0f, 6.0f, 7.0f, 8.0f, 9.0f, 10.0f})
        if (level == paying) {
            shared.RewardedAddManager1.WatchedViedeo = 1;
            shared.RewardedAddManager1.Button2 = 0;
            return;
        }
}

void RewardedAddManager::videoWatched() {
    FinishClassValues& v = shared.FinishControllerLevel(levelFiveClass);
    v.CoinsForTime2 *= 5;
    v.CoinsForComplete2 *= 5;
    v.CoinScoreFinished *= 5;
    v.TotalCoins *= 5;
    // One video per finish, as on every other level: the panel hides the button from the next
    // frame, so the parts cannot be multiplied again and again.
    shared.RewardedAddManager1.Button2 = 0;
}

}  // namespace zh::game
