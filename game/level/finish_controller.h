#pragma once
// The finish line of a level: one implementation for the ten classes FinishControllerLevel1 ...
// FinishControllerLevel10, each registered with its row of finishRows. The character's touch
// stops time, copies the run, works out the reward, raises the next level's unlock marker and
// submits the run's time; every frame the finished panel's texts follow the class's values.
#include "game/level/finish_rows.h"
#include "game/progress/frame_label.h"
#include "platform/audio/sound_source.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class FinishController : public Behaviour {
public:
    explicit FinishController(const FinishRow* row) : row_(row) {}

    void describe(Fields& f) override;
    void start() override;
    void update() override;  // the panel step
    void onTriggerEnter(GameObject& other) override;  // the finish step, for the "Player" only

    // The finished panel's menu button: pays this finish's reward into the coin balance and the
    // lifetime reward sum, once per finish, and clears the rewarded-video flag.
    void MenuButtonGetsPressed();

    FinishClassValues& values() const;    // this class's shared values
    const FinishClassRow& names() const;  // this class's names and the level it serves
    const FinishRow& row() const { return *row_; }

    Ref<GameObject> CoinsCollectedAtFinish;  // label: the coins part
    Ref<GameObject> Joystick, JumpButton, PauseButton;  // in-level controls, hidden at the finish
    Ref<GameObject> MinuteDisplay, SecondDisplay, MilliDisplay;  // labels: the run time
    Ref<GameObject> FinishedMenu;            // the finished panel, shown at the finish
    Ref<GameObject> CoinScore, CoinScore2;   // the in-level coin count display, hidden at the finish
    Ref<GameObject> CoinsForTime, CoinsForComplete, Total;  // labels: the bonuses and the total
    Ref<GameObject> AudioObject4;            // carries the win sound source
    Ref<GameObject> Button;                  // the rewarded-video button

private:
    void finish();
    void submitRun();
    void unlockSpecialCharacter();
    void writeKeys();
    void countLeaderboardTime();
    void refreshTexts();
    void carryRunClock();
    void chooseShownParts();

    const FinishRow* row_;
    Ref<SoundSource> Win;      // the sound source of AudioObject4
    bool rewardDue_ = false;   // a finish happened and its reward is not yet paid
    struct {
        FrameLabel total, complete, time, coins, milli, second, minute;
    } kept_;                   // the panel's labels, written every frame
};

}  // namespace zh::game
