#pragma once
// The start of a run: the run clock and the coin count back to 0. The run start of the main menu
// and every level button of the level select begin with it, so no run inherits an old clock.
namespace zh::game {

void resetRun();  // MinuteCount, SecondCount, MilliCount and CoinScore to 0

}  // namespace zh::game
