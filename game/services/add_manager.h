#pragma once
// The interstitial advert: a count of games, finished without a watched video, that shows the
// service's default placement when it runs out and then starts again at 2 or 3. The count lives
// for the process (HowManyGamesArePlayed of AddManager, 4 at start) and is not saved.
#include <string>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class AddManager : public Behaviour {
public:
    void describe(Fields& f) override { f.handler("GoToMenu", &AddManager::GoToMenu); }
    void start() override;   // initialises the advert service with the account
    void update() override;  // the interstitial check

    // Bound before the finish's menu handler: counts the game unless a video was watched.
    void GoToMenu();

private:
    std::string gameId;         // the account's second identifier; not used here
    std::string gameIdAndroid;  // the account's main identifier, used to initialise
    bool testMode = false;      // from the account
};

}  // namespace zh::game
