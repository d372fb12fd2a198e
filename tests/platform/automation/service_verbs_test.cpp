// The verbs that read what the services wrote to the data folder: each passes on what is there and
// fails, naming what it found, on what is not.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/automation/script_runner.h"
#include "platform/engine/engine.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

struct Case {
    const char* line;
    const char* failure;  // nullptr: the line passes; else a part of the message
};

// Member order matters: the services are built from the folder's path, and the engine holds
// pointers to the services. Destruction runs in reverse, so the engine goes before the services
// and the folder goes last.
class ServiceVerbs : public testing::TestWithParam<Case> {
protected:
    ServiceVerbs() {
        engine.setAnalytics(&analytics);
        engine.setLeaderboards(&leaderboards);
        // These two events are the "2 lines" a failure message counts. Only the first carries a
        // parameter, so asking for Level1 with level_index 1 must find none.
        analytics.event("level_start", {{"level_index", 1}});
        analytics.event("Level1");
        // Two submissions to one board: 2990 is both the later and the lower, and it is the score
        // the verb reports, with "(2 submitted)" beside it.
        leaderboards.submit("leaderboardlevel1besttime", 3163);
        leaderboards.submit("leaderboardlevel1besttime", 2990);
        addServiceVerbs(runner);
    }
    // A parse error is returned just like an error from the runner, so a row can expect a failure
    // from either stage.
    std::optional<ScriptError> run(const std::string& text) {
        std::optional<ScriptError> error;
        auto lines = parseScript(text, error);
        if (error) return error;
        ScriptContext context{engine, 1.0f / 60, out, {}};
        return runner.run(context, lines);
    }
    testing_support::TempFolder folder;
    LocalAnalyticsService analytics{folder.path};
    LocalLeaderboardService leaderboards{folder.path};
    Engine engine{{.sound = false, .seed = 1}};
    ScriptRunner runner;
    std::ostringstream out;
};

TEST_P(ServiceVerbs, PassOrNameWhatWasFound) {
    auto error = run(GetParam().line);
    if (!GetParam().failure) {
        EXPECT_FALSE(error) << error->message;
        return;
    }
    ASSERT_TRUE(error);
    EXPECT_NE(error->message.find(GetParam().failure), std::string::npos) << error->message;
}

// "any" asks only that some score exists. The 20-digit score exceeds even an unsigned 64-bit
// number, and 29x starts with valid digits, so a parser that stopped at the x would wrongly accept
// 29.
INSTANTIATE_TEST_SUITE_P(
    Lines, ServiceVerbs,
    testing::Values(Case{"expect analytics level_start", nullptr},
                    Case{"expect analytics level_start level_index 1", nullptr},
                    Case{"expect analytics Level1", nullptr},
                    Case{"expect analytics level_start level_index 2", "found none among its 2 lines"},
                    Case{"expect analytics level_complete", "found none"},
                    Case{"expect analytics Level1 level_index 1", "found none"},
                    Case{"expect analytics level_start level_index", "give both"},
                    Case{"expect leaderboard leaderboardlevel1besttime 2990", nullptr},
                    Case{"expect leaderboard leaderboardlevel1besttime 3163", "found 2990 (2 submitted)"},
                    Case{"expect leaderboard leaderboardlevel2besttime 1", "found no score"},
                    Case{"expect leaderboard leaderboardlevel1besttime any", nullptr},
                    Case{"expect leaderboard leaderboardlevel2besttime any", "to hold a score, found none"},
                    Case{"expect leaderboard leaderboardlevel1besttime 99999999999999999999", "a whole-number score"},
                    Case{"expect leaderboard leaderboardlevel1besttime 29x", "a whole-number score"}));

}  // namespace
}  // namespace zh
