#pragma once
// Everything one run of the game owns, built in dependency order and torn down in reverse: the
// store and services (in the data folder), the type registry, the content and the engine.
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "platform/content/content_library.h"
#include "platform/content/registry.h"
#include "platform/engine/engine.h"
#include "platform/engine/player_settings.h"
#include "platform/services/ad_service.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/services/online_services.h"
#include "platform/store/store.h"

namespace zh::app {

class GameSession {
public:
    explicit GameSession(const Options& options);
    ~GameSession();
    // Opens the data folder and content and loads the first scene; false with the reason printed.
    // It may run on another thread than the one that made the session (window_start.h), so it
    // touches no window.
    bool start();
    Engine& engine() { return *engine_; }
    const std::filesystem::path& contentFolder() const { return contentFolder_; }
    // Makes the store durable (quit, focus loss, background); false with the reason in `why` when
    // the changes could not be written (they stay pending for the next try).
    bool save(std::string* why = nullptr);
    // Applies the player's kept settings (volume, quality, full screen, resolution) to the engine;
    // with a window, once it is open.
    void loadPlayerSettings();

private:
    bool openDataFolder();
    bool openContent();  // the content folder, the adverts and the engine
    bool openAdverts();
    std::string firstScene() const;
    const Options& options_;
    std::filesystem::path dataDir_;
    std::filesystem::path contentFolder_;
    StoreReport storeReport_;
    std::string leaderboardMessage_;  // what opening the leaderboard file found, for the player
    std::unique_ptr<Store> store_;
    // The local services keep the device's own records; with --services the online ones wrap them.
    std::unique_ptr<LocalLeaderboardService> localLeaderboards_;
    std::unique_ptr<LocalAnalyticsService> localAnalytics_;
    OnlineWarnings onlineWarnings_;
    std::unique_ptr<OnlineClient> online_;
    std::unique_ptr<OnlineLeaderboardService> onlineLeaderboards_;
    std::unique_ptr<OnlineAnalyticsService> onlineAnalytics_;
    std::unique_ptr<AdService> adverts_;
    std::unique_ptr<PlayerSettingsKeeper> playerSettings_;
    AdvertAccount advertAccount_;
    Registry registry_;
    std::unique_ptr<ContentLibrary> content_;
    std::unique_ptr<Engine> engine_;  // last: its scenes go before what they use
};

std::filesystem::path defaultDataFolder();     // the platform's preference folder for the game
std::filesystem::path defaultContentFolder();  // content/ of the source tree this was built from

}  // namespace zh::app
