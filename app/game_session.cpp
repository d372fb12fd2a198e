#include "app/game_session.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdio>
#include <future>
#include <system_error>

#include "app/settings_file.h"
#include "game/progress/level_select.h"
#include "game/types.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/platform_types.h"
#include "platform/services/local_ad_service.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/ui/notice.h"

namespace zh::app {

std::filesystem::path defaultDataFolder() {
    char* path = SDL_GetPrefPath("Zonehop", "Zonehop");
    if (!path) return std::filesystem::current_path() / "zonehop-data";
    std::filesystem::path result(path);
    SDL_free(path);
    return result;
}

std::filesystem::path defaultContentFolder() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / "content";
        SDL_free(base);
        if (std::filesystem::exists(beside / "build_order.json")) return beside;
    }
    return std::filesystem::path(ZH_SOURCE_DIR) / "content";
}

GameSession::GameSession(const Options& options)
    : options_(options),
      contentFolder_(options.contentDir.empty() ? defaultContentFolder() : std::filesystem::path(options.contentDir)) {
    log().setVerbose(options_.verbose);
    registerPlatformTypes(registry_);
    game::registerGameTypes(registry_);
}

GameSession::~GameSession() {
    if (store_) save();
    engine_.reset();
}

bool GameSession::openDataFolder() {
    dataDir_ = options_.dataDir.empty() ? defaultDataFolder() : std::filesystem::path(options_.dataDir);
    playerSettings_ = std::make_unique<PlayerSettingsKeeper>(dataDir_);
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    // The leaderboard file has a careful open of its own, as long as the save's: they run side by side.
    auto leaderboards = std::async(std::launch::async, [this] { return std::make_unique<LocalLeaderboardService>(dataDir_); });
    store_ = Store::open(dataDir_, storeReport_);
    localLeaderboards_ = leaderboards.get();
    if (!store_) {
        std::fprintf(stderr, "zonehop: cannot use the data folder %s: %s\n", dataDir_.string().c_str(),
                     storeReport_.problem.c_str());
        return false;
    }
    leaderboardMessage_ = localLeaderboards_->playerMessage();
    localAnalytics_ = std::make_unique<LocalAnalyticsService>(dataDir_);
    // The command line wins over the settings file.
    SettingsFile settings = readSettingsFile(dataDir_);
    if (!settings.problem.empty()) log().warning("Settings: " + settings.problem + "; ignored");
    const std::string services = options_.servicesUrl.empty() ? settings.services : options_.servicesUrl;
    if (!services.empty()) {
        OnlineOptions online;
        online.url = services;
        online.outboxFile = dataDir_ / Outbox::fileName;
        online_ = std::make_unique<OnlineClient>(online, onlineWarnings_.sink());
        onlineLeaderboards_ = std::make_unique<OnlineLeaderboardService>(*online_, *localLeaderboards_, onlineWarnings_);
        onlineAnalytics_ = std::make_unique<OnlineAnalyticsService>(*online_, *localAnalytics_);
    }
    return true;
}

bool GameSession::start() {
    // The data folder (the save's careful open, the services' files) and the content with the
    // engine need nothing of each other until the first scene wakes, so they open side by side,
    // and the first scene is built while the folder may still be opening.
    std::future<bool> folderOpened = std::async(std::launch::async, [this] { return openDataFolder(); });
    bool contentOpened = openContent();
    std::unique_ptr<Scene> firstBuilt;
    const std::string first = contentOpened ? firstScene() : std::string();
    if (contentOpened) {
        engine_->pauseOnFocusLoss = options_.pauseOnFocusLoss;
        engine_->setAdverts(adverts_.get());
        engine_->advertAccount = advertAccount_;
        engine_->setContent(content_.get());
        content_->attach(engine_->scenes());
        // A scene that cannot be opened is told to the player where they are; the log has the details.
        engine_->scenes().onLoadFailed([this](const std::string& scene, const std::string&) {
            if (Scene* here = engine_->scenes().active())
                showNotice(*here, (scene.empty() ? std::string("That screen") : scene) +
                                      " couldn't be opened, so you stay here.");
        });
        firstBuilt = engine_->scenes().build(first);
    }
    if (!folderOpened.get() || !contentOpened) return false;
    if (!firstBuilt) {
        std::fprintf(stderr, "zonehop: %s\n", engine_->scenes().lastError().c_str());
        return false;
    }
    // What the objects use when they wake is there now.
    engine_->setStore(store_.get());
    if (online_) {
        engine_->setLeaderboards(onlineLeaderboards_.get());
        engine_->setAnalytics(onlineAnalytics_.get());
    } else {
        engine_->setLeaderboards(localLeaderboards_.get());
        engine_->setAnalytics(localAnalytics_.get());
    }
    // A level named on the command line starts as its level button would start it.
    game::beginLevelRun(*engine_, first);
    engine_->scenes().activate(std::move(firstBuilt));
    // A save, leaderboard or outbox that was restored or started afresh is told once, in front of the first scene.
    std::string told = storeReport_.playerMessage;
    if (!leaderboardMessage_.empty()) told += (told.empty() ? "" : "\n\n") + leaderboardMessage_;
    if (online_ && !online_->playerMessage().empty()) told += (told.empty() ? "" : "\n\n") + online_->playerMessage();
    if (!told.empty()) showNotice(*engine_->scenes().active(), told);
    return true;
}

std::string GameSession::firstScene() const {
    const auto& order = content_->buildOrder();
    return options_.scene.empty() ? (order.empty() ? "" : order.front()) : options_.scene;
}

bool GameSession::openContent() {
    const std::filesystem::path& folder = contentFolder_;
    content_ = std::make_unique<ContentLibrary>(folder, registry_);
    std::string error;
    if (!content_->open(error)) {
        std::fprintf(stderr, "zonehop: the content folder %s is broken: %s\n", folder.string().c_str(), error.c_str());
        return false;
    }
    // The first scene's file is read beside the engine's start (its audio device opens meanwhile);
    // a broken one is reported when the scene is built.
    std::future<void> sceneRead = std::async(std::launch::async, [this] {
        std::string ignored;
        content_->readScene(firstScene(), ignored);
    });
    bool advertsRead = openAdverts();
    if (advertsRead) {
        // Headless runs keep the sound model (sources still "play") but never open a device.
        std::uint32_t seed = options_.seed ? options_.seed : (options_.headless ? 1u : 0u);
        engine_ = std::make_unique<Engine>(EngineOptions{.sound = options_.sound && !options_.headless, .seed = seed});
        engine_->audio().loadSoundFolder(folder / "sounds");  // recorded sounds replace synthesised ones
    }
    sceneRead.get();
    return advertsRead;
}

// The advert settings are content: a broken file stops the game like a broken scene would. A
// content folder without one (a test's fixture) runs without adverts.
bool GameSession::openAdverts() {
    std::filesystem::path file = contentFolder_ / AdvertConfig::fileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        log().info(fmt::format("Adverts: no {}; the game runs without adverts", file.string()));
        return true;
    }
    std::string error;
    auto config = readAdvertConfig(file, error);
    if (!config) {
        std::fprintf(stderr, "zonehop: %s\n", error.c_str());
        return false;
    }
    advertAccount_ = config->account;
    adverts_ = std::make_unique<LocalAdService>(options_.headless ? config->forHeadless() : *config);
    return true;
}

void GameSession::loadPlayerSettings() {
    if (playerSettings_ && engine_) playerSettings_->load(*engine_);
}

bool GameSession::save(std::string* why) {
    if (playerSettings_ && engine_) playerSettings_->keep(*engine_);
    if (!store_ || store_->save()) return true;
    if (why) *why = store_->lastError();
    return false;
}

}  // namespace zh::app
