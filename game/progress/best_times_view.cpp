#include "game/progress/best_times_view.h"

#include <limits>

#include "game/level/number_text.h"
#include "game/progress/labels.h"
#include "game/services/leaderboard.h"
#include "platform/engine/engine.h"
#include "platform/services/leaderboard_service.h"

namespace zh::game {

// The run clock counts a second in nine steps, so the hundredths become that count before rounding.
std::string bestTimeText(std::optional<std::int64_t> hundredths, std::string_view none) {
    if (!hundredths || *hundredths < 0 || *hundredths / 6000 > std::numeric_limits<int>::max())
        return std::string(none);
    std::int64_t h = *hundredths;
    std::string text(clockFieldText(static_cast<int>(h / 6000), ':'));
    text += clockFieldText(static_cast<int>(h / 100 % 60), '.');
    text += wholeNumberText(static_cast<float>(h % 100) * 9 / 100);
    return text;
}

void BestTimesView::describe(Fields& f) {
    for (std::size_t i = 0; i < labels_.size(); ++i) f.field(levelTable[i].bestTimeLabel, labels_[i]);
    f.field("noTime", noTime);
}

void BestTimesView::onActiveChanged(bool activeInHierarchy) {
    if (activeInHierarchy && started()) refresh();
}

void BestTimesView::refresh() {
    LeaderboardService* service = engine().leaderboards();
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (!service) {
            setLabel(labels_[i], noTime);
            continue;
        }
        // The label is a handle, so an answer that comes after the label went changes nothing.
        requests_[i] = service->requestBest(levelTable[i].board, [this, i](std::optional<std::int64_t> best) {
            setLabel(labels_[i], bestTimeText(best, noTime));
        });
    }
}

}  // namespace zh::game
