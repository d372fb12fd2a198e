#pragma once
// A coin: the character's touch counts it in the run's coin count, shows the new count, hides the
// coin and plays the coin sound where it lay.
#include <string>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class CoinCollecter : public Behaviour {
public:
    void describe(Fields& f) override;
    void start() override;
    void onTriggerEnter(GameObject& other) override;

    Ref<GameObject> Score;       // the object whose label shows the coin count
    std::string CoinClip;        // the coin sound's clip name
    Ref<GameObject> CoinObject;  // the coin object a pickup hides
};

}  // namespace zh::game
