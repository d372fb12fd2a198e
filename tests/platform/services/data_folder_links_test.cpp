// A symbolic link in the data folder in place of a kept file is refused, never followed: writes
// must not land outside the folder, and a dangling link's target must not be created.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/log.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/store/store.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

// Uses the data folder as the game would and returns what it said about the file.
using Use = std::function<std::string(const fs::path& dataFolder)>;

// The refusal must come back as an unavailable store with the reason in the report, so this one
// needs no look at the log.
std::string openStore(const fs::path& dir) {
    StoreReport report;
    auto store = Store::open(dir, report);
    EXPECT_FALSE(store);
    EXPECT_EQ(report.outcome, StoreReport::Outcome::unavailable);
    return report.problem;
}

std::string submitScore(const fs::path& dir) {
    LocalLeaderboardService service(dir);
    EXPECT_FALSE(service.ready());
    EXPECT_FALSE(service.playerMessage().empty());
    // Submitting although the service is not ready shows that a later write does not go through
    // the link either.
    service.submit("leaderboardlevel1besttime", 3163);
    return log().contains("symbolic link") ? "symbolic link in the log" : "nothing in the log";
}

// The refusal shows in the log and in the count, which stays at 0 after an event was sent.
std::string sendEvent(const fs::path& dir) {
    LocalAnalyticsService service(dir);
    service.event("level_start", {{"level_index", 1}});
    EXPECT_EQ(service.eventsWritten(), 0);
    return log().contains("it is a symbolic link, which is not followed") ? "symbolic link in the log" : "nothing";
}

TEST(DataFolderLinks, KeptFilesAreNeverOpenedThroughALink) {
    struct Case {
        const char* file;
        Use use;
        const char* said;
    };
    // In the save.db-wal case there is no save.db at all, so a link in place of SQLite's
    // write-ahead log must be enough to stop the opening.
    const Case cases[] = {
        {"save.db", openStore, "save.db is a symbolic link, which is not followed"},
        {"save.db-wal", openStore, "save.db-wal is a symbolic link, which is not followed"},
        {"leaderboard.db", submitScore, "symbolic link in the log"},
        {"analytics.jsonl", sendEvent, "symbolic link in the log"},
    };
    for (const Case& c : cases) {
        for (bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(c.file) + (dangling ? " dangling" : " to a file"));
            // New folders for each round, so the link is the only thing in the data folder.
            TempFolder data, elsewhere;
            const fs::path target = elsewhere / "target";
            if (!dangling) writeBytes(target, "not the game's");
            // A link can be made to a path that does not exist, which is how the dangling rounds
            // get theirs.
            fs::create_symlink(target, data / c.file);
            // Two of the uses search the log, and a line from an earlier round would pass for this
            // one's.
            log().clear();
            log().setEcho(false);
            std::string said = c.use(data.path);
            log().setEcho(true);
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
            if (dangling) {
                EXPECT_FALSE(fs::exists(target)) << "the link's target was created";
            } else {
                EXPECT_EQ(readBytes(target), "not the game's");
            }
            // is_symlink looks at the link and not at its target, so the check also works for a
            // dangling link.
            EXPECT_TRUE(fs::is_symlink(data / c.file)) << "the link itself is left as it was";
        }
    }
}

}  // namespace
}  // namespace zh
