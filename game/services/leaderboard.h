#pragma once
// The one long-lived leaderboard object: the first Leaderboard of the process stays for good
// (kept across scene loads) and any later copy removes itself with its object. Its submit
// operations hand a level's score to the leaderboard service, one board per level.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/content/fields.h"
#include "platform/core/behaviour.h"

namespace zh::game {

// One level's board and the submit operation that reaches it.
struct LeaderboardRow {
    int level;                    // 1 to 10
    std::string_view operation;   // the submit operation's name
    std::string_view board;       // the leaderboard's name at the service
};

inline constexpr std::array<LeaderboardRow, 10> leaderboardRows = {{
    {1, "SubmitScoreToLeaderboardLevel1", "leaderboardlevel1besttime"},
    {2, "SubmitScoreToLeaderboardLevel2", "leaderboardlevel2besttime"},
    {3, "SubmitScoreToLeaderboardLevel3", "leaderboardlevel3besttime"},
    {4, "SubmitScoreToLeaderboardLevel4", "leaderboardlevel4besttime"},
    {5, "SubmitScoreToLeaderboardLevel5", "leaderboardlevel5besttime"},
    {6, "SubmitScoreToLeaderboardLevel6", "leaderboardlevel6besttime"},
    {7, "SubmitScoreToLeaderboardLevel7", "leaderboardlevel7besttime"},
    {8, "SubmitScoreToLeaderboardLevel8", "leaderboardlevel8besttime"},
    {9, "SubmitScoreToLeaderboardLevel9", "leaderboardlevel9besttime"},
    {10, "SubmitScoreToLeaderboardLevel10", "leaderboardlevel10besttime"},
}};

const LeaderboardRow* leaderboardRowFor(std::string_view operation);  // nullptr for an unknown name
const LeaderboardRow* leaderboardRowForLevel(int level);              // nullptr outside 1..10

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
