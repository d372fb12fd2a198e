#include "platform/engine/engine.h"

#include "platform/audio/audio_system.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/services/ad_service.h"
#include "platform/services/advert_overlay.h"
#include "platform/services/analytics_service.h"
#include "platform/services/leaderboard_service.h"
#include "platform/ui/ui_system.h"

namespace zh {

Engine::Engine(EngineOptions options)
    : seed_(options.seed ? options.seed : std::random_device{}()),
      random_(seed_),
      physics_(std::make_unique<PhysicsWorld>(*this)),
      ui_(std::make_unique<UiSystem>(*this)),
      audio_(std::make_unique<AudioSystem>(options.sound)),
      scenes_(*this) {}

Engine::~Engine() = default;

void Engine::frame(float realSeconds) {
    // The platform reports the screen through the input, so a replay brings its screen size along.
    screen_.width = input_.screenWidth();
    screen_.height = input_.screenHeight();
    deliverServices(realSeconds);
    // While an advert covers the screen the game waits: no game time, no sound, no controls.
    AdvertOverlay* advert = services_.adverts ? services_.adverts->overlay() : nullptr;
    time_.setHeld(advert != nullptr);
    audio_->setPaused(advert != nullptr);
    time_.beginFrame(realSeconds);
    focusLost_ = focusLostPending_;
    focusLostPending_ = false;
    Scene& kept = scenes_.persistent();
    if (advert) advert->process(input_);
    else ui_->process(input_);
    kept.runStarts();
    if (Scene* scene = scenes_.active()) scene->runStarts();
    for (int steps = time_.takeFixedSteps(); steps > 0; --steps) {
        time_.setInFixedStep(true);
        kept.runFixedUpdates();
        if (Scene* scene = scenes_.active()) scene->runFixedUpdates();
        physics_->step(Time::fixedDeltaTime);
        time_.setInFixedStep(false);
    }
    kept.runUpdates();
    if (Scene* scene = scenes_.active()) scene->runUpdates();
    // Sounds pan around the listener, so it stands where the player looks.
    if (Camera* camera = Camera::main(*this)) audio_->setListenerPosition(camera->transform().position());
    audio_->update(time_.unscaledDeltaTime());
    effects_.update(time_.deltaTime(), time_.unscaledDeltaTime());
    // A change of screen during play comes up from dark; the new scene runs and takes input at once.
    if (scenes_.applyPendingLoad()) {
        effects_.clear();
        effects_.fadeIn();
    }
    kept.removeDestroyed();
    if (Scene* scene = scenes_.active()) scene->removeDestroyed();
    input_.endFrame();
}

void Engine::deliverServices(float realSeconds) {
    float seconds = Time::realFrameSeconds(realSeconds);
    if (services_.adverts) services_.adverts->beginFrame(seconds);
    if (services_.leaderboards) services_.leaderboards->beginFrame(seconds);
    if (services_.analytics) services_.analytics->beginFrame(seconds);
}

}  // namespace zh
