/*
 * Plays adverts frame by frame without a network. A show call that passes the checks in request()
 * only leaves a name in requested_; the next beginFrame() turns that name into an overlay, later
 * frames advance it, and endShowing() takes it down once it has a result and sets its placement
 * loading again. At most one advert is requested or on screen at a time, and either state makes
 * isReady() answer false for every placement. Listeners hear of each step through notifications_,
 * delivered at the end of beginFrame(), so no advert loads, starts or ends without that call.
 */
#include "platform/services/local_ad_service.h"

#include <fmt/format.h>

#include "platform/core/log.h"

namespace zh {

// Each entry points into config_.placements, so that vector must not be changed once this loop has
// run.
LocalAdService::LocalAdService(AdvertConfig config) : config_(std::move(config)) {
    for (const AdvertPlacement& p : config_.placements) placements_.push_back({&p, p.loadSeconds, false});
}

void LocalAdService::record(std::string call) const {
    calls_.push_back(std::move(call));
    if (calls_.size() > keptCalls) calls_.pop_front();
}

LocalAdService::Placement* LocalAdService::find(std::string_view name) {
    for (Placement& p : placements_)
        if (p.def->name == name) return &p;
    return nullptr;
}

const LocalAdService::Placement* LocalAdService::find(std::string_view name) const {
    return const_cast<LocalAdService*>(this)->find(name);
}

void LocalAdService::initialize(std::string_view gameId, bool testMode) {
    record(fmt::format("initialize {} {}", gameId, testMode));
    if (initialized_) {
        // Every advert behaviour initialises on its start; the first account stays, as with a
        // network's client, and a different one is worth a line in the log.
        if (gameId != gameId_ || testMode != testMode_)
            log().info(fmt::format("Adverts: already initialised with game {}{}; keeping it", gameId_,
                                   testMode_ ? " in test mode" : ""));
        return;
    }
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    log().info(fmt::format("Adverts: initialised with game {}{}", gameId_, testMode_ ? " in test mode" : ""));
}

bool LocalAdService::isReady(std::string_view placement) const {
    record(fmt::format("isReady {}", placement));
    const Placement* p = find(placement);
    return p && p->ready && !overlay_ && !requested_;
}

Subscription LocalAdService::addListener(AdListener& listener) { return listeners_.add(listener); }

void LocalAdService::show(std::string_view placement) {
    record(fmt::format("show {}", placement));
    request(placement);
}

void LocalAdService::showDefault() {
    record("showDefault");
    request(config_.defaultPlacement);
}

void LocalAdService::fail(std::string placement, std::string message) {
    log().info(fmt::format("Adverts: '{}' not shown: {}", placement, message));
    notifications_.post([this, placement = std::move(placement), message = std::move(message)] {
        listeners_.notify([&](AdListener& l) { l.onAdFailed(message); });
        listeners_.notify([&](AdListener& l) { l.onAdFinished(placement, AdResult::failed); });
    });
}

void LocalAdService::request(std::string_view name) {
    Placement* p = find(name);
    if (!initialized_) return fail(std::string(name), "the service is not initialised");
    if (!p) return fail(std::string(name), "no such placement");
    if (overlay_ || requested_) return fail(std::string(name), "another advert is showing");
    // A forced failure is used up only when the placement exists and nothing else is showing. It
    // comes before the ready check, so it also works on a placement that is still loading, and
    // leaves that loading untouched.
    if (forced_ == AdResult::failed) {
        forced_.reset();
        return fail(std::string(name), "the advert could not be loaded");
    }
    if (!p->ready) return fail(std::string(name), "not ready yet");
    p->ready = false;
    requested_ = std::string(name);
}

void LocalAdService::load(float realSeconds) {
    if (!initialized_) return;
    for (Placement& p : placements_) {
        if (p.ready) continue;
        // A placement on screen loads its next advert once this one has gone.
        if (overlay_ && overlay_->showing().placement == p.def->name) continue;
        // A requested placement is no longer ready, but its untilReady is still at or below zero
        // from the last load. Without this skip it would be reported ready again just before
        // startRequested() shows it.
        if (requested_ && *requested_ == p.def->name) continue;
        p.untilReady -= realSeconds;
        if (p.untilReady > 0) continue;
        p.ready = true;
        notifications_.post([this, name = p.def->name] { listeners_.notify([&](AdListener& l) { l.onAdReady(name); }); });
    }
}

void LocalAdService::startRequested() {
    if (!requested_ || overlay_) return;
    // The result of find() needs no null check: request() stores only names it has found.
    const AdvertPlacement& def = *find(*requested_)->def;
    AdvertShowing showing{def.name, def.rewarded, def.lengthSeconds, def.closableAfterSeconds, testMode_, &config_.house};
    if (lengthOverride_) {
        // With a length of 30, a close after 5 and an override of 6, the close comes after 5 / 30
        // * 6 = 1 second.
        showing.closableAfterSeconds = def.closableAfterSeconds / def.lengthSeconds * *lengthOverride_;
        showing.lengthSeconds = *lengthOverride_;
    }
    overlay_ = std::make_unique<AdvertOverlay>(std::move(showing));
    if (forced_) overlay_->endWith(*forced_);  // seen at the next frame, after "started"
    forced_.reset();
    requested_.reset();
    notifications_.post([this, name = overlay_->showing().placement] {
        listeners_.notify([&](AdListener& l) { l.onAdStarted(name); });
    });
}

void LocalAdService::endShowing() {
    AdResult result = *overlay_->result();
    std::string name = overlay_->showing().placement;
    // load() runs later in the same frame, so this frame's time already counts: 2 seconds of
    // loading and a frame of 0.5 leave 1.5.
    if (Placement* p = find(name)) p->untilReady = p->def->loadSeconds;
    overlay_.reset();
    log().info(fmt::format("Adverts: '{}' ended: {}", name, adResultName(result)));
    notifications_.post([this, name = std::move(name), result] {
        listeners_.notify([&](AdListener& l) { l.onAdFinished(name, result); });
    });
}

void LocalAdService::beginFrame(float realSeconds) {
    if (overlay_) {
        // Started in an earlier frame: this frame's time counts towards its length.
        if (!overlay_->result()) overlay_->advance(realSeconds);
        if (overlay_->result()) endShowing();
    }
    // Starting comes after the advance above, so a new advert gets its first time in the next
    // frame. Delivery comes last, so a show() made by a listener starts at the next beginFrame().
    load(realSeconds);
    startRequested();
    notifications_.deliver();
}

}  // namespace zh
