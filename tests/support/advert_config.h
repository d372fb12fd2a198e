#pragma once
// A small advert configuration for tests: a rewarded placement and the default interstitial, with
// short, round timings so that frame counts are easy to follow at 10 frames a second.
#include "platform/services/advert_config.h"

namespace zh::testing_support {

inline AdvertConfig testAdvertConfig() {
    AdvertConfig c;
    c.account = {"1111", "2222", false};
    c.defaultPlacement = "video";
    c.placements = {{"rewardedVideo", true, 0.2f, 1.0f, 0.0f}, {"video", false, 0.2f, 1.0f, 0.5f}};
    return c;
}

}  // namespace zh::testing_support
