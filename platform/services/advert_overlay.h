#pragma once
// One advert on the screen: how long it has played, whether it may be closed yet, where its close
// control is, and how it ended. The local advert service owns it while it shows; the renderer draws
// it (platform/render/advert_painter.cpp) and the engine gives it the frame's input instead of the
// game's controls. Real, unscaled time runs it, as the game's own time is held meanwhile.
#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/services/ad_service.h"
#include "platform/services/advert_config.h"
#include "platform/ui/rect.h"

namespace zh {

class Input;

struct AdvertShowing {
    std::string placement;
    bool rewarded = false;           // closing before the end is "skipped", allowed from the start
    float lengthSeconds = 15;
    float closableAfterSeconds = 0;  // an interstitial's close appears after this
    bool testMode = false;           // marked as a test advert
    const HouseAdvert* house = nullptr;  // what to draw; owned by the service's configuration
};

class AdvertOverlay {
public:
    explicit AdvertOverlay(AdvertShowing showing) : showing_(std::move(showing)) {}

    const AdvertShowing& showing() const { return showing_; }
    float elapsedSeconds() const { return elapsed_; }
    int secondsLeft() const;   // whole seconds until the end, rounded up: the countdown shown
    int secondsUntilClosable() const;  // whole seconds until the close appears, 0 once it has
    bool canClose() const;     // the close control is there
    std::optional<AdResult> result() const { return result_; }  // set once it has ended

    void advance(float realSeconds);  // ends it as finished when its length has played
    // A tap on the close control (down and up on it) or Escape closes it, when it may be closed.
    void process(const Input& input);
    bool close();  // as the player's tap; false while it may not be closed (or has ended)
    void endWith(AdResult result) { if (!result_) result_ = result; }  // ends it now (scripts, tests)

    // Where the close control stands on a screen of that size, in pixels (origin bottom-left).
    static Rect closeRect(int screenWidth, int screenHeight);

private:
    AdvertShowing showing_;
    float elapsed_ = 0;
    std::optional<AdResult> result_;
    bool armed_ = false;  // a finger went down on the close control
};

}  // namespace zh
