/*
 * Fills the level-select screen with leaderboard times and opens one level's list on request. A
 * refresh asks the service for each level's standing; each answer is stored in standings_, then
 * written to that level's label and, if its list is open, to the panel. Opening a list reads the
 * same stored answers, so it may be opened before its answer is there. The text functions at the
 * top only format and touch no state of the view.
 */
#include "game/progress/best_times_view.h"

#include <fmt/format.h>

#include <limits>
#include <utility>

#include "game/level/number_text.h"
#include "game/progress/labels.h"
#include "game/services/leaderboard.h"
#include "platform/engine/engine.h"
#include "platform/services/leaderboard_service.h"

namespace zh::game {

// The run clock counts a second in nine steps, so the hundredths become that count before rounding.
std::string bestTimeText(std::optional<std::int64_t> hundredths, std::string_view none) {
    // A minute is 6000 hundredths, and the minute count must fit the int it is cast to below. A
    // negative score counts as no score.
    if (!hundredths || *hundredths < 0 || *hundredths / 6000 > std::numeric_limits<int>::max())
        return std::string(none);
    std::int64_t h = *hundredths;
    std::string text(clockFieldText(static_cast<int>(h / 6000), ':'));
    text += clockFieldText(static_cast<int>(h / 100 % 60), '.');
    // For 6532 the remainder is 32 hundredths, and 32 * 9 / 100 = 2.88 rounds to 3 ninths.
    text += wholeNumberText(static_cast<float>(h % 100) * 9 / 100);
    return text;
}

std::string topListText(const BoardStanding& standing, std::string_view none) {
    if (standing.top.empty()) return std::string(none);
    std::string text;
    for (const BoardStanding::Row& row : standing.top) {
        if (!text.empty()) text += '\n';
        text += fmt::format("{}. ", row.rank);
        if (standing.online) text += row.name + "  ";
        text += bestTimeText(row.score, none);
    }
    return text;
}

std::string playerPlaceText(const BoardStanding& standing) {
    // Being offline is tested before the missing rank, and past both tests playerRank can be
    // dereferenced.
    if (!standing.online) return "Offline: the world's times show when the server answers";
    if (!standing.playerRank) return "You have no time on this board yet";
    return fmt::format("Your place: {} of {} ({})", *standing.playerRank, standing.players,
                       bestTimeText(standing.playerBest, "-"));
}

namespace {
template <std::size_t... I>
void addTopHandlers(Fields& f, std::index_sequence<I...>) {
    static constexpr std::array<std::string_view, levelCount> names = {
        "ShowTop1", "ShowTop2", "ShowTop3", "ShowTop4", "ShowTop5",
        "ShowTop6", "ShowTop7", "ShowTop8", "ShowTop9", "ShowTop10",
    };
    (f.handler(names[I], &BestTimesView::ShowTop<static_cast<int>(I) + 1>), ...);
}
}  // namespace

void BestTimesView::describe(Fields& f) {
    // Label i is bound by the name in levelTable[i], the same index refresh uses for the board.
    for (std::size_t i = 0; i < labels_.size(); ++i) f.field(levelTable[i].bestTimeLabel, labels_[i]);
    f.field("noTime", noTime);
    f.field("onlineNote", onlineNote);
    f.field("offlineNote", offlineNote);
    f.field("Note", note_);
    f.field("TopPanel", topPanel_);
    f.field("TopTitle", topTitle_);
    f.field("TopList", topList_);
    f.field("TopPlace", topPlace_);
    addTopHandlers(f, std::make_index_sequence<levelCount>{});
    f.handler("HideTop", &BestTimesView::HideTop);
}

void BestTimesView::showTop(int level) {
    // Set before writeTop, which reads it; the callback in refresh also uses it to fill the list
    // later.
    shownLevel_ = level;
    setShown(topPanel_, true);
    writeTop();
}

void BestTimesView::HideTop() {
    // With 0 here, answers that arrive later no longer write to the closed panel.
    shownLevel_ = 0;
    setShown(topPanel_, false);
}

void BestTimesView::writeTop() {
    if (shownLevel_ < 1 || shownLevel_ > levelCount) return;
    const std::optional<BoardStanding>& standing = standings_[static_cast<std::size_t>(shownLevel_ - 1)];
    if (!standing) return;  // written when the answer comes
    setLabel(topTitle_, standing->online ? fmt::format("Level {}: world top {}", shownLevel_, topCount)
                                         : fmt::format("Level {}: your best {} times", shownLevel_, topCount));
    setLabel(topList_, topListText(*standing, noTime));
    setLabel(topPlace_, playerPlaceText(*standing));
}

void BestTimesView::onActiveChanged(bool activeInHierarchy) {
    // Before the start nothing is asked, because start itself calls refresh.
    if (activeInHierarchy && started()) refresh();
}

void BestTimesView::refresh() {
    LeaderboardService* service = engine().leaderboards();
    // Old answers are dropped first, so the note and the lists rest on this round's answers only.
    standings_ = {};
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        if (!service) {
            setLabel(labels_[i], noTime);
            continue;
        }
        // The labels are handles, so an answer that comes after a label went changes nothing.
        requests_[i] = service->requestStanding(levelTable[i].board, topCount, [this, i](const BoardStanding& s) {
            standings_[i] = s;
            std::optional<std::int64_t> shown = s.playerBest;
            // Online the label shows the board's first row, and an empty board shows noTime even
            // if playerBest is set.
            if (s.online) shown = s.top.empty() ? std::nullopt : std::optional<std::int64_t>(s.top.front().score);
            setLabel(labels_[i], bestTimeText(shown, noTime));
            // Online only when every answer so far came from the world's boards.
            bool online = true;
            // Levels still waiting count as online, so a single offline answer is enough to switch
            // the note.
            for (const auto& answer : standings_) online = online && (!answer || answer->online);
            setLabel(note_, online ? onlineNote : offlineNote);
            if (shownLevel_ == static_cast<int>(i) + 1) writeTop();
        });
    }
}

}  // namespace zh::game
