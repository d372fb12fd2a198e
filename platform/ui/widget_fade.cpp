#include "platform/ui/widget_fade.h"

#include <algorithm>

namespace zh {

float WidgetFade::opacity(float now) const {
    float elapsed = std::max(0.0f, now - since_);
    return shown_ ? std::min(1.0f, from_ + elapsed / inSeconds) : std::max(0.0f, from_ - elapsed / outSeconds);
}

float WidgetFade::level(bool shown, float now, float frameSeconds) {
    if (!seen_) {
        seen_ = true;
        shown_ = shown;
        from_ = shown ? 1.0f : 0.0f;
        since_ = now;
    } else if (shown != shown_) {
        // Turning back halfway goes on from the opacity reached, so a quick toggle never flashes.
        from_ = opacity(now);
        shown_ = shown;
        since_ = now - std::clamp(frameSeconds, 0.0f, std::min(inSeconds, outSeconds) / 2);
    }
    return opacity(now);
}

bool WidgetFade::fading(float now) const {
    float level = opacity(now);
    return seen_ && level > 0 && level < 1;
}

}  // namespace zh
