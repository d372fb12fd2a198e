#pragma once
// The local advert service: behaves like an advert network's client without a network. After
// initialise each placement loads for its loadSeconds and reports ready; show() puts a house
// advert over the game (AdvertOverlay) that reports started and, when it ends, finished with
// its result; the placement then loads again. Every notification is queued and delivered from
// beginFrame(), on the main thread. Scripts and tests can make the next advert end at once with a
// given result and read back every call the game made.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/ad_service.h"
#include "platform/services/advert_config.h"
#include "platform/services/advert_overlay.h"
#include "platform/services/delivery_queue.h"

namespace zh {

class LocalAdService : public AdService {
public:
    static constexpr std::size_t keptCalls = 256;  // calls remembered for expectations

    explicit LocalAdService(AdvertConfig config);

    void initialize(std::string_view gameId, bool testMode) override;
    bool isReady(std::string_view placement) const override;
    void show(std::string_view placement) override;
    void showDefault() override;
    Subscription addListener(AdListener& listener) override;
    AdvertOverlay* overlay() override { return overlay_.get(); }
    void beginFrame(float realSeconds) override;

    // The next advert that is asked for ends with `result` at the frame after it was asked for:
    // finished or skipped after it started, failed without starting (as a network error would).
    void forceNextResult(AdResult result) { forced_ = result; }
    // From now on every advert plays this long (seconds); the close keeps its share of the length.
    void setLengthSeconds(float seconds) { lengthOverride_ = seconds; }
    // The calls the game made, oldest first: "initialize 1234 false", "isReady rewardedVideo",
    // "show rewardedVideo", "showDefault".
    const std::deque<std::string>& calls() const { return calls_; }
    bool initialized() const { return initialized_; }
    const AdvertConfig& config() const { return config_; }

private:
    struct Placement {
        const AdvertPlacement* def;
        float untilReady = 0;  // seconds of loading left
        bool ready = false;
    };
    void record(std::string call) const;
    Placement* find(std::string_view name);
    const Placement* find(std::string_view name) const;
    void request(std::string_view placement);
    void fail(std::string placement, std::string message);
    void load(float realSeconds);
    void startRequested();
    void endShowing();

    AdvertConfig config_;
    std::vector<Placement> placements_;
    bool initialized_ = false;
    bool testMode_ = false;
    std::string gameId_;
    std::optional<std::string> requested_;  // asked for, starts at the next frame
    std::unique_ptr<AdvertOverlay> overlay_;
    std::optional<AdResult> forced_;
    std::optional<float> lengthOverride_;
    mutable std::deque<std::string> calls_;
    DeliveryQueue notifications_;
    ListenerList<AdListener> listeners_;
};

}  // namespace zh
