#pragma once
// The one long-lived leaderboard object: the first Leaderboard of the process stays for good
// (kept across scene loads) and any later copy removes itself with its object. Its submit
// operations hand a level's score to the leaderboard service, one board per level.
#include <array>
#include <cstdint>
#include <string_view>

#include "game/state/level_table.h"
#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// The level whose board a submit operation reaches (levelTable); nullptr for an unknown name.
const LevelRow* levelRowForOperation(std::string_view operation);

class Leaderboard : public Behaviour {
public:
    void awake() override { TestSingelton(); }

    // Keeps this object as `instance` of Leaderboard, or destroys it when another one lives.
    void TestSingelton();
    // Runs the submit operation named `operation` (SubmitScoreToLeaderboardLevel1 ... 10): the
    // score, widened to 64 bits, goes to that level's board. The result is not observed; without a
    // leaderboard service the score is lost with a warning. False for an unknown operation.
    bool Submit(std::string_view operation, std::int32_t score);

    // The live instance of the process, or nullptr before one was created or after it went.
    static Leaderboard* instance();
};

}  // namespace zh::game
