#pragma once
// Handlers that report to the analytics service: a level tried and completed (with its number)
// and the custom event of level 1. Scenes bind them to buttons; nothing looks at the result.
#include <string_view>

#include "game/state/level_table.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

class IsLevelCompleted : public Behaviour {
public:
    void describe(Fields& f) override;  // the twenty handlers, named in levelTable

    template <int Level>
    void Tried() { send("level_start", Level); }  // LevelNTried
    template <int Level>
    void Completed() { send("level_complete", Level); }  // LevelNCompleted

private:
    void send(std::string_view event, int level);
};

class Level1CustomEvent : public Behaviour {
public:
    void describe(Fields& f) override { f.handler("Level1Finished", &Level1CustomEvent::Level1Finished); }
    void Level1Finished();  // sends "Level1" with no values
};

}  // namespace zh::game
