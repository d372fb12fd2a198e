#pragma once
// A finish line of one level with every reference of its finish class set: the finished panel's
// labels, the in-level controls and a character tagged "Player" to touch it.
#include "../progress/run_world.h"
#include "game/level/finish_controller.h"
#include "game/level/finished_menu.h"

namespace zh::game::testing {

struct FinishLine {
    FinishController* finish = nullptr;
    Ref<GameObject> line, player, panel, videoButton;
    Ref<GameObject> total, time, complete, coins, minutes, seconds, subSeconds;
    Ref<GameObject> joystick, jumpButton, pauseButton, coinScore, coinScore2;

    void touch(GameObject& who) { Scene::sendTriggerEnter(*line.get(), who); }
    void reach() { touch(*player.get()); }
};

inline Ref<GameObject> labelIn(Scene& scene, std::string name) {
    GameObject& o = scene.create(std::move(name));
    o.add<Text>();
    return o.ref();
}

// The finish line of `level`, built in `scene` from the class that serves the level.
inline FinishLine makeFinishLine(Scene& scene, int level) {
    FinishLine f;
    const FinishRow& row = finishRows.at(static_cast<std::size_t>(classServingLevel(float(level)) - 1));
    GameObject& line = scene.create("Finish");
    f.line = line.ref();
    f.player = scene.create("Player").ref();
    f.player->setTag("Player");
    f.panel = scene.create("FinishedMenu").ref();
    f.panel->setActive(false);
    f.videoButton = scene.create("VideoButton").ref();
    for (auto [ref, name] : {std::pair{&f.total, "Total"}, {&f.time, "CoinsForTime"}, {&f.complete, "CoinsForComplete"},
                             {&f.coins, "CoinsCollectedAtFinish"}, {&f.minutes, "MinuteDisplay"},
                             {&f.seconds, "SecondDisplay"}, {&f.subSeconds, "MilliDisplay"}})
        *ref = labelIn(scene, name);
    for (auto [ref, name] : {std::pair{&f.joystick, "Joystick"}, {&f.jumpButton, "JumpButton"},
                             {&f.pauseButton, "PauseButton"}, {&f.coinScore, "CoinScore"}, {&f.coinScore2, "CoinScore2"}})
        *ref = scene.create(name).ref();
    FinishController& c = line.add<FinishController>(&row);
    c.Total = f.total, c.CoinsForTime = f.time, c.CoinsForComplete = f.complete, c.CoinsCollectedAtFinish = f.coins;
    c.MinuteDisplay = f.minutes, c.SecondDisplay = f.seconds, c.MilliDisplay = f.subSeconds;
    c.FinishedMenu = f.panel, c.Button = f.videoButton;
    c.Joystick = f.joystick, c.JumpButton = f.jumpButton, c.PauseButton = f.pauseButton;
    c.CoinScore = f.coinScore, c.CoinScore2 = f.coinScore2;
    f.finish = &c;
    return f;
}

// Crosses the line, pays the reward with the menu button and leaves for the menu, as a player's
// finish does; the scene's FinishedMenu sits on the object named "MenuButton".
inline void finishAndLeave(RunWorld& world, FinishLine& line) {
    line.reach();
    world.frames(2);
    line.finish->MenuButtonGetsPressed();
    world.scene().find("MenuButton")->get<FinishedMenu>()->FromFinishToMenu();
    world.frames(1);
}

// Puts the run clock and coin count where a run of m:ss and `coins` would leave them.
inline void setRun(int minutes, int seconds, float subSeconds, float coins) {
    shared.LapTimeManager.MinuteCount = minutes;
    shared.LapTimeManager.SecondCount = seconds;
    shared.LapTimeManager.MilliCount = subSeconds;
    shared.CoinCollecter.CoinScore = coins;
}

}  // namespace zh::game::testing
