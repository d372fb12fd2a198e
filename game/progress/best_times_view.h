#pragma once
// The level-select screen's view of the leaderboards, asked of the leaderboard service whenever the
// view is shown and written when the answers come. Online, each level shows the world's best time
// and a level's row opens its world top 10 with the player's place; offline, each level shows the
// player's own best and a row opens this device's best times of the level. A note says which.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/state/shared_values.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"
#include "platform/services/leaderboard_service.h"
#include "platform/services/subscription.h"

namespace zh::game {

// A score in hundredths of a second as the run clock shows a time, "mm:ss.n" with n the second's
// ninth (6532 -> "01:05.3"), so a best time reads as the clock read at the finish; `none` when
// there is no score.
std::string bestTimeText(std::optional<std::int64_t> hundredths, std::string_view none);

// The list of a level's best times as the top panel shows it: "1. Ann  00:27.6" per line online,
// "1. 00:27.6" offline.
std::string topListText(const BoardStanding& standing, std::string_view none);
// The player's place under the list: "Your place: 3 of 57 (00:31.0)" online.
std::string playerPlaceText(const BoardStanding& standing);

class BestTimesView : public Behaviour {
public:
    static constexpr int topCount = 10;  // times in a level's list

    void describe(Fields& f) override;
    void start() override { refresh(); }                  // the first showing
    void onActiveChanged(bool activeInHierarchy) override;  // every later showing
    void refresh();  // asks for every level's standing; each label changes when its answer comes

    template <int Level>
    void ShowTop() { showTop(Level); }  // ShowTop1 ... ShowTop10: opens that level's list
    void HideTop();

    std::string noTime = "-";  // shown for a level without a submitted time
    std::string onlineNote = "World best time of each level (online): tap a level for its top 10";
    std::string offlineNote = "Your fastest finish of each level (offline, this device)";

private:
    void showTop(int level);
    void writeTop();
    std::array<Ref<GameObject>, levelCount> labels_;
    Ref<GameObject> note_, topPanel_, topTitle_, topList_, topPlace_;
    std::array<Subscription, levelCount> requests_;  // answers still to come; dropped with the view
    std::array<std::optional<BoardStanding>, levelCount> standings_;
    int shownLevel_ = 0;  // the level whose list is open; 0: none
};

}  // namespace zh::game
