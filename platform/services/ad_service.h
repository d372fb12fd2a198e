#pragma once
// The advert service as the game sees it: initialise with a game identifier, ask whether a placement
// is ready, show a named placement or the default one, and listen for ready, started, failed and
// finished. Notifications come only from beginFrame(), on the main thread.
#include <string_view>

#include "platform/services/service.h"
#include "platform/services/subscription.h"

namespace zh {

class AdvertOverlay;

// How a shown advert ended: not shown or broken off by an error, closed early, watched to the end.
enum class AdResult { failed, skipped, finished };
const char* adResultName(AdResult result);  // "failed", "skipped", "finished"

// Override what you need; a listener stays registered while the Subscription from addListener lives.
class AdListener {
public:
    virtual void onAdReady(std::string_view /*placement*/) {}
    virtual void onAdStarted(std::string_view /*placement*/) {}
    virtual void onAdFailed(std::string_view /*message*/) {}
    virtual void onAdFinished(std::string_view /*placement*/, AdResult /*result*/) {}

protected:
    ~AdListener() = default;
};

class AdService : public Service {
public:
    // Connects the game's account; later calls with other identifiers are logged and kept apart.
    virtual void initialize(std::string_view gameId, bool testMode) = 0;
    virtual bool isReady(std::string_view placement) const = 0;
    // Shows a placement over the game. A placement that is not ready, or a show while another
    // advert is on screen, ends as finished(failed) on a later frame.
    virtual void show(std::string_view placement) = 0;
    virtual void showDefault() = 0;  // the account's default placement (the interstitial)
    [[nodiscard]] virtual Subscription addListener(AdListener& listener) = 0;
    // The advert covering the screen, or nullptr. While there is one the engine holds the game's
    // time and sound and gives the pointer and keys to the advert instead of the game's controls.
    virtual AdvertOverlay* overlay() = 0;
};

}  // namespace zh
