#pragma once
// Asks for landscape orientation once the level starts.
#include "platform/core/behaviour.h"

namespace zh::game {

class Landscape : public Behaviour {
public:
    void start() override;
};

}  // namespace zh::game
