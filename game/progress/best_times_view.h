#pragma once
// The level-select screen's view of the leaderboards: the best submitted time of each level, asked
// of the leaderboard service whenever the view is shown and written when the answer comes.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/shared_values.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/services/subscription.h"

namespace zh::game {

// A score in hundredths of a second as the run clock shows a time, "mm:ss.n" with n the second's
// ninth (6532 -> "01:05.3"), so a best time reads as the clock read at the finish; `none` when
// there is no score.
std::string bestTimeText(std::optional<std::int64_t> hundredths, std::string_view none);

class BestTimesView : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override { refresh(); }                  // the first showing
    void onActiveChanged(bool activeInHierarchy) override;  // every later showing
    void refresh();  // asks for every level's best score; each label changes when its answer comes

    std::string noTime = "-";  // shown for a level without a submitted time

private:
    std::array<Ref<GameObject>, levelCount> labels_;
    std::array<Subscription, levelCount> requests_;  // answers still to come; dropped with the view
};

}  // namespace zh::game
