#include "game/level/coin_collecter.h"

#include <fmt/format.h>

#include "game/level/effects.h"
#include "game/level/number_text.h"
#include "game/progress/labels.h"
#include "game/state/shared_values.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"

namespace zh::game {

void CoinCollecter::describe(Fields& f) {
    f.field("Score", Score).field("CoinClip", CoinClip).field("CoinObject", CoinObject);
}

void CoinCollecter::start() {
    shared.CoinCollecter.CoinScore = 0;
    // Nothing would hide the coin once taken, so every touch would count it again.
    if (!CoinObject.get())
        log().warning(fmt::format("Coin '{}' has no CoinObject to hide when it is taken, so it counts at every touch",
                                  gameObject().path()));
}

void CoinCollecter::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    auto& coins = shared.CoinCollecter;
    coins.CoinScore += 1;
    coins.Coin = wholeNumberText(coins.CoinScore).view();
    setLabel(Score, coins.Coin);
    GameObject* coin = CoinObject.get();
    if (!coin) return;
    coin->setActive(false);
    showCoinTaken(engine(), coin->transform().position());
    // A one-shot in the world, so it keeps sounding although the coin is hidden.
    engine().audio().playClipAtPoint(CoinClip, coin->transform().position(), 1);
}

}  // namespace zh::game
