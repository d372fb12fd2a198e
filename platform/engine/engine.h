#pragma once
// The engine: one object that owns the scenes, time, input, physics, user interface and audio,
// and runs the frame in its fixed order. Behaviours reach it through engine().
#include <memory>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_manager.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/effects.h"
#include "platform/services/advert_config.h"
#include "platform/services/services.h"

namespace zh {

class PhysicsWorld;
class UiSystem;
class AudioSystem;
class Store;
class ContentLibrary;

// The screen as the game sees it; width and height follow the input's screen size every frame.
struct Screen {
    static constexpr int highestQuality = 2;  // the renderer's levels: 0 low, 1 medium, 2 high
    int width = 1920;   // pixels
    int height = 1080;  // pixels
    bool fullScreen = false;  // the window covers the display
    int qualityLevel = 0;     // graphics quality, 0 (lowest) up to the renderer's highestQuality
    bool landscape = true;    // the orientation asked for
    float aspect() const { return height > 0 ? static_cast<float>(width) / height : 1.0f; }
};

struct EngineOptions {
    bool sound = true;  // try to open an audio device (the game runs silent without one)
    std::uint32_t seed = 0;  // 0: a random seed
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // One frame with `realSeconds` of real time since the last: service deliveries, UI, starts,
    // fixed steps, updates, audio, then scene loads and destroyed objects.
    void frame(float realSeconds);

    Time& time() { return time_; }
    SceneManager& scenes() { return scenes_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    std::uint32_t seed() const { return seed_; }  // the random source's seed, for recordings
    Screen& screen() { return screen_; }
    PhysicsWorld& physics() { return *physics_; }
    UiSystem& ui() { return *ui_; }
    AudioSystem& audio() { return *audio_; }
    Effects& effects() { return effects_; }  // bursts in the world and the screen fade; drawn only

    // The durable store, owned by whoever opened it (the application, a test).
    void setStore(Store* store) { store_ = store; }
    Store* store() const { return store_; }
    // The services, as interfaces, owned by whoever opened them; nullptr when the game runs without
    // one. Each frame starts by letting every service deliver what it has queued.
    void setAdverts(AdService* service) { services_.adverts = service; }
    AdService* adverts() const { return services_.adverts; }
    void setLeaderboards(LeaderboardService* service) { services_.leaderboards = service; }
    LeaderboardService* leaderboards() const { return services_.leaderboards; }
    void setAnalytics(AnalyticsService* service) { services_.analytics = service; }
    AnalyticsService* analytics() const { return services_.analytics; }
    const Services& services() const { return services_; }
    // The advert account's settings (content/adverts.json), which the game's advert behaviours
    // pass to the service when they initialise it.
    AdvertAccount advertAccount;

    // The content the scenes come from, owned by whoever opened it; behaviours make objects from
    // the active scene's templates through it. nullptr when scenes are built in code.
    void setContent(ContentLibrary* content) { content_ = content; }
    ContentLibrary* content() const { return content_; }

    // The platform says the window lost focus or the application went to the background; during
    // the next frame focusLost() is true, so a level can open its pause panel.
    void notifyFocusLost() { focusLostPending_ = true; }
    bool focusLost() const { return focusLost_; }
    // Whether a level pauses itself on focus loss (a setting; players expect it by default).
    bool pauseOnFocusLoss = true;

    void quit() { quitRequested_ = true; }  // the application ends after this frame
    bool quitRequested() const { return quitRequested_; }
    // The application decided to stay after all (the player is asked something first).
    void cancelQuit() { quitRequested_ = false; }

private:
    void deliverServices(float realSeconds);
    Time time_;
    std::uint32_t seed_;
    Random random_;
    Screen screen_;
    Input input_;
    Effects effects_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<UiSystem> ui_;
    std::unique_ptr<AudioSystem> audio_;
    Store* store_ = nullptr;
    Services services_;
    ContentLibrary* content_ = nullptr;
    bool quitRequested_ = false;
    bool focusLostPending_ = false;
    bool focusLost_ = false;
    SceneManager scenes_;  // last: its scenes go first, while the systems they use still exist
};

}  // namespace zh
