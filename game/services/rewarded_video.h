#pragma once
// The video buttons of the finished panels. Both show the "rewardedVideo" placement when pressed
// and listen to the advert service while their object lives; a video watched to the end pays:
//   RewardedAddManager1 (every level but 5): sets WatchedViedeo and clears Button2, so the
//     finish shows and pays the x5 values it refreshes every frame for all ten finish classes;
//   RewardedAddManager (level 5): multiplies the level-5 finish class's parts in place.
// A failed advert writes a warning; a skipped one changes nothing.
#include <string>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/services/ad_service.h"
#include "platform/ui/button.h"

namespace zh::game {

class RewardedVideoButton : public Behaviour, public AdListener {
public:
    void describe(Fields& f) override;
    void start() override;  // the set-up: button, readiness, click handler, listener, initialise

    void ShowRewardedVideo();  // the button's click handler: shows myPlacementId

    void onAdReady(std::string_view placement) override;
    void onAdFinished(std::string_view placement, AdResult result) override;

    std::string myPlacementId = "rewardedVideo";  // the placement the button shows

protected:
    // The identifier this button initialises the service with, from the advert account.
    virtual std::string_view initialisingId() const = 0;
    virtual void videoWatched() = 0;  // a video of myPlacementId was watched to the end

    std::string gameId;         // the account's second identifier (set from the account at start)
    std::string gameIdAndroid;  // the account's main identifier
    Ref<Button> myButton;       // the button on the same object

private:
    Subscription listening_;  // ends with the behaviour, so no notification reaches it after
};

class RewardedAddManager1 : public RewardedVideoButton {
public:
    void update() override;  // refreshes the thirty x5 values

protected:
    std::string_view initialisingId() const override { return gameIdAndroid; }
    void videoWatched() override;
};

class RewardedAddManager : public RewardedVideoButton {
protected:
    std::string_view initialisingId() const override { return gameId; }
    void videoWatched() override;
};

}  // namespace zh::game
