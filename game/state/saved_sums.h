#pragma once
// The two sums that a level's finish adds to but a start-scene behaviour owns: the coin balance
// (`CoinsTotal3` of ShopFlagAfter, key "Coins") and the lifetime reward sum
// (`CoinsCollectedTotalfloat` of StatsController). Each is read from its key the first time
// anything in the process uses it, and never again, so whichever behaviour runs first (a level
// started directly, a shop whose panel opens late) adds to the saved value instead of replacing it.
namespace zh {
class Engine;
}

namespace zh::game {

float& coinBalance(Engine& engine);  // CoinsTotal3 of ShopFlagAfter, loaded once per process
float& rewardSum(Engine& engine);    // CoinsCollectedTotalfloat of StatsController, loaded once per process

}  // namespace zh::game
