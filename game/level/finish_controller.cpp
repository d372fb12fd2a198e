#include "game/level/finish_controller.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/progress/clock_carry.h"
#include "game/progress/labels.h"
#include "game/progress/text_buffer.h"
#include "game/services/leaderboard.h"
#include "game/state/save_store.h"
#include "game/state/saved_sums.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

namespace {

// Rounded to the nearest whole number, halves to the even neighbour, kept inside 32 bits.
std::int32_t roundToEven(float value) {
    double r = std::nearbyint(static_cast<double>(value));
    if (!(r > std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    if (r > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(r);
}

// Shows the amount with wholeNumberText, keeps that text in `kept` and writes "+" and it.
void showAmount(FrameLabel& shown, const Ref<GameObject>& label, float amount, std::string& kept) {
    std::string_view text = shown.wholeNumber(amount);
    if (kept != text) kept = text;
    shown.write(label, TextBuffer("+").append(text));
}

}  // namespace

float timeBonus(int timeAllowance, int minutes, int seconds) {
    std::int64_t left = std::int64_t{timeAllowance} - seconds - std::int64_t{60} * minutes;
    return left < 0 ? 0.0f : static_cast<float>(left);
}

void FinishController::describe(Fields& f) {
    f.field("CoinsCollectedAtFinish", CoinsCollectedAtFinish)
        .field("Joystick", Joystick)
        .field("JumpButton", JumpButton)
        .field("PauseButton", PauseButton)
        .field("MinuteDisplay", MinuteDisplay)
        .field("SecondDisplay", SecondDisplay)
        .field("MilliDisplay", MilliDisplay)
        .field("FinishedMenu", FinishedMenu)
        .field("CoinScore", CoinScore)
        .field("CoinScore2", CoinScore2)
        .field("CoinsForTime", CoinsForTime)
        .field("CoinsForComplete", CoinsForComplete)
        .field("Total", Total)
        .field("AudioObject4", AudioObject4)
        .field("Button", Button);
    f.handler("MenuButtonGetsPressed", &FinishController::MenuButtonGetsPressed);
}

FinishClassValues& FinishController::values() const { return shared.FinishControllerLevel(row_->classNumber); }
const FinishClassRow& FinishController::names() const { return finishClassRow(row_->classNumber); }

// The leaderboard count starts again with each play of the level, so that a finish submits the
// time of this play rather than of every play since the game started.
void FinishController::start() {
    if (GameObject* audio = AudioObject4.get()) Win = audio->getRef<SoundSource>();
    values().MilliCountfloat = 0;
    values().MilliCountInt = 0;
}

void FinishController::onTriggerEnter(GameObject& other) {
    if (other.compareTag("Player")) finish();
}

void FinishController::finish() {
    FinishClassValues& v = values();
    v.Stats = 1;
    if (SoundSource* win = Win.get(); win && !win->isPlaying()) win->play();
    engine().time().setTimeScale(0);
    const auto& clock = shared.LapTimeManager;
    v.MilliCount2 = clock.MilliCount;
    v.MinuteCount2 = clock.MinuteCount;
    v.SecondCount2 = clock.SecondCount;
    v.CoinScoreFinished = shared.CoinCollecter.CoinScore;
    setShown(FinishedMenu, true);
    for (const Ref<GameObject>* hidden : {&CoinScore, &CoinScore2, &Joystick, &JumpButton, &PauseButton})
        setShown(*hidden, false);
    v.CoinsForTime2 = timeBonus(row_->timeAllowance, v.MinuteCount2, v.SecondCount2);
    v.CoinsForComplete2 = static_cast<float>(row_->completionBonus);
    v.unlockMarker = 1;
    submitRun();
    unlockSpecialCharacter();
    rewardDue_ = true;
}

// Without a Leaderboard the run still finishes: the score is lost, and the log says so.
void FinishController::submitRun() {
    const LevelRow* served = levelRow(levelServedByClass(names().classNumber));
    Leaderboard* board = Leaderboard::instance();
    if (board && served)
        board->Submit(served->submitOperation, values().MilliCountInt);
    else
        log().warning(fmt::format("{}: no Leaderboard object; the score {} is not submitted", names().className,
                                  values().MilliCountInt));
}

void FinishController::unlockSpecialCharacter() {
    if (row_->extra == FinishExtra::frankensteinUnlocker2) shared.FrankensteinUnlocker.FrankensteinUnlocker2 = 1;
    if (row_->extra == FinishExtra::frankensteinUnlocker3) shared.FrankensteinUnlocker.FrankensteinUnlocker3 = 1;
}

void FinishController::MenuButtonGetsPressed() {
    FinishClassValues& v = values();
    SaveStore store(engine());
    // A double tap must not pay twice: the reward of one finish is paid once.
    if (rewardDue_) {
        rewardDue_ = false;
        // Both sums are loaded before they grow, also when no start-scene behaviour ran yet.
        store.SetFloat("Coins", coinBalance(engine()) += v.TotalCoins);
        store.SetFloat("CoinsCollectedTotalfloat", rewardSum(engine()) += v.TotalCoins);
    }
    shared.RewardedAddManager1.WatchedViedeo = 0;
    if (row_->extra == FinishExtra::frankensteinUnlocker2) shared.FrankensteinUnlocker.FrankensteinUnlocker2 = 1;
}

void FinishController::update() {
    writeKeys();
    countLeaderboardTime();
    refreshTexts();
    carryRunClock();
    chooseShownParts();
    float offer = shared.RewardedAddManager1.Button2;
    if (offer == 0 || offer == 1) setShown(Button, offer == 1);
}

void FinishController::writeKeys() {
    SaveStore store(engine());
    store.SetFloat(names().unlockMarker, values().unlockMarker);
    if (row_->extra == FinishExtra::frankensteinUnlocker3)
        store.SetFloat("Frankenstein3Unlock", values().Frankenstein3Unlock);
}

void FinishController::countLeaderboardTime() {
    FinishClassValues& v = values();
    v.MilliCountfloat += engine().time().deltaTime() * 100;
    v.MilliCountInt = roundToEven(v.MilliCountfloat);
}

// From the values as the previous frame left them: the total and shown parts come later.
void FinishController::refreshTexts() {
    FinishClassValues& v = values();
    showAmount(kept_.total, Total, v.TotalCoins, v.TotalString);
    showAmount(kept_.complete, CoinsForComplete, v.CoinsForComplete3, v.CoinsScoreComplete);
    showAmount(kept_.time, CoinsForTime, v.CoinsForTime3, v.CoinsScoreTime);
    showAmount(kept_.coins, CoinsCollectedAtFinish, v.CoinScoreFinished2, v.CoinStringScore);
    std::string_view milli = kept_.milli.wholeNumber(v.MilliCount2);
    if (v.MilliDisplay2 != milli) v.MilliDisplay2 = milli;
    kept_.milli.write(MilliDisplay, v.MilliDisplay2);
}

void FinishController::carryRunClock() {
    FinishClassValues& v = values();
    carryClock(v.MinuteCount2, v.SecondCount2, v.MilliCount2, SecondDisplay, kept_.second, MinuteDisplay, kept_.minute);
}

// Each part on its own: a flag that is neither 0 nor 1 leaves the shown parts as they were.
void FinishController::chooseShownParts() {
    FinishClassValues& v = values();
    float watched = shared.RewardedAddManager1.WatchedViedeo;
    const Mal5Values& x5 = shared.RewardedAddManager1.x5(row_->classNumber);
    if (watched == 0) v.CoinsForTime3 = v.CoinsForTime2;
    if (watched == 1) v.CoinsForTime3 = x5.CoinsForTime2Mal5;
    if (watched == 0) v.CoinsForComplete3 = v.CoinsForComplete2;
    if (watched == 1) v.CoinsForComplete3 = x5.CoinsForComplete2Mal5;
    if (watched == 0) v.CoinScoreFinished2 = v.CoinScoreFinished;
    if (watched == 1) v.CoinScoreFinished2 = x5.CoinScoreFinished2Mal5;
    v.TotalCoins = v.CoinsForTime3 + v.CoinsForComplete3 + v.CoinScoreFinished2;
}

}  // namespace zh::game
