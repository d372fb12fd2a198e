#include "game/services/add_manager.h"

#include "game/state/shared_values.h"
#include "platform/engine/engine.h"
#include "platform/services/ad_service.h"

namespace zh::game {

void AddManager::start() {
    const AdvertAccount& account = engine().advertAccount;
    gameId = account.gameId;
    gameIdAndroid = account.gameIdAndroid;
    testMode = account.testMode;
    if (AdService* service = engine().adverts()) service->initialize(gameIdAndroid, testMode);
}

void AddManager::update() {
    float& count = shared.AddManager.HowManyGamesArePlayed;
    // Due at 0 or below: a count taken past 0 before this check saw it must not stop the adverts.
    if (count > 0) return;
    // Not checked for readiness: when the service cannot show it, the count starts again anyway.
    if (AdService* service = engine().adverts()) service->showDefault();
    count = static_cast<float>(engine().random().wholeNumber(2, 3));
}

void AddManager::GoToMenu() {
    if (shared.RewardedAddManager1.WatchedViedeo == 0) shared.AddManager.HowManyGamesArePlayed -= 1;
}

}  // namespace zh::game
