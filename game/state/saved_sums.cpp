/*
 * Hands out references to two shared floats, filling each from the save store on first request and
 * noting that in a flag beside the value.
 */
#include "game/state/saved_sums.h"

#include <string_view>

#include "game/state/save_store.h"
#include "game/state/shared_values.h"

namespace zh::game {

namespace {

// Resetting shared clears the flag as well, so the next call reads the store again.
float& loadedOnce(Engine& engine, float& value, bool& loaded, std::string_view key) {
    if (!loaded) {
        value = SaveStore(engine).GetFloat(key);
        loaded = true;
    }
    return value;
}

}  // namespace

float& coinBalance(Engine& engine) {
    auto& owner = shared.ShopFlagAfter;
    return loadedOnce(engine, owner.CoinsTotal3, owner.balanceLoaded, "Coins");
}

float& rewardSum(Engine& engine) {
    auto& owner = shared.StatsController;
    return loadedOnce(engine, owner.CoinsCollectedTotalfloat, owner.rewardSumLoaded, "CoinsCollectedTotalfloat");
}

}  // namespace zh::game
