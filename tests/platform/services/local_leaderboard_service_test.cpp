/*
 * Exercises the SQLite-backed leaderboard through its public calls: scores are submitted, then
 * read back as a best, a count and a ranked list for each board. Several tests close the service
 * and open another on the same folder, so what they read must have come from the file. Others give
 * it a hostile board name, a folder that cannot be used, and a database built by hand in an older
 * layout.
 */
#include "platform/services/local_leaderboard_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

using testing_support::TempFolder;

// Whole seconds since the epoch, the unit the submission times are compared in. Both ends are
// rounded down alike, so a submission within the same second still falls between them.
std::int64_t now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

TEST(LocalLeaderboardService, KeepsEverySubmissionAndRanksLowestFirstPerBoard) {
    TempFolder data;
    LocalLeaderboardService service(data.path);
    ASSERT_TRUE(service.ready());
    EXPECT_EQ(service.path(), data.path / "leaderboard.db");
    // A board without scores gives no value at all, so it cannot be mistaken for a score of 0.
    EXPECT_FALSE(service.best("leaderboardlevel1besttime"));
    std::int64_t before = now();
    for (std::int64_t score : {3100, 2950, 4000, 2950}) service.submit("leaderboardlevel1besttime", score);
    service.submit("leaderboardlevel2besttime", 100);
    std::int64_t after = now();

    EXPECT_EQ(service.submissionCount("leaderboardlevel1besttime"), 4);  // a slower run is kept too
    EXPECT_EQ(service.best("leaderboardlevel1besttime"), 2950);
    EXPECT_EQ(service.best("leaderboardlevel2besttime"), 100);
    // The four scores rank as 2950, 2950, 3100, 4000. Equal scores each keep their own place, and
    // the limit of 3 drops the 4000.
    auto top = service.top("leaderboardlevel1besttime", 3);
    ASSERT_EQ(top.size(), 3u);
    EXPECT_EQ(top[0].score, 2950);
    EXPECT_EQ(top[1].score, 2950);
    EXPECT_EQ(top[2].score, 3100);
    for (const auto& entry : top) {
        EXPECT_GE(entry.submittedAt, before);
        EXPECT_LE(entry.submittedAt, after);
    }
    EXPECT_TRUE(service.top("leaderboardlevel1besttime", 0).empty());
}

TEST(LocalLeaderboardService, SubmissionsSurviveReopeningAndScoresUseSixtyFourBits) {
    TempFolder data;
    // 2 to the power 40 does not fit in 32 bits, so a narrower type anywhere on the way to the
    // file and back would change it.
    const std::int64_t large = std::int64_t{1} << 40;
    {
        LocalLeaderboardService service(data.path);
        service.submit("leaderboardlevel10besttime", large);
        service.submit("leaderboardlevel10besttime", -5);
    }
    LocalLeaderboardService again(data.path);
    EXPECT_EQ(again.submissionCount("leaderboardlevel10besttime"), 2);
    // The limit is above the two scores kept, so the list holds both: -5 ranks first and the large
    // one last.
    EXPECT_EQ(again.top("leaderboardlevel10besttime", 5).back().score, large);
}

// Board names are bound as values, never pasted into SQL.
TEST(LocalLeaderboardService, BoardNamesAreDataNotSql) {
    TempFolder data;
    LocalLeaderboardService service(data.path);
    // Pasted into a statement, the quote would end the string and the rest would drop the table,
    // taking the score of level 3 with it.
    const std::string hostile = "x'); DROP TABLE submissions; --";
    service.submit("leaderboardlevel3besttime", 700);
    service.submit(hostile, 1);
    EXPECT_EQ(service.best(hostile), 1);
    EXPECT_EQ(service.best("leaderboardlevel3besttime"), 700);
    // Shows that the name was not cut at its quote and stored as x.
    EXPECT_EQ(service.submissionCount("x"), 0);
}

TEST(LocalLeaderboardService, UnusableDataFolderLogsAndLosesSubmissions) {
    TempFolder data;
    // The temporary stream closes at the end of this statement, so the plain file exists before
    // the service is pointed at it.
    std::ofstream(data.path / "not-a-folder") << "plain file";
    log().clear();
    LocalLeaderboardService service(data.path / "not-a-folder");
    EXPECT_FALSE(service.ready());
    EXPECT_TRUE(log().contains("Leaderboard: cannot open"));
    // Submitting to a service that is not ready only logs the loss, and the reads below answer as
    // for an empty board.
    service.submit("leaderboardlevel1besttime", 10);
    EXPECT_TRUE(log().contains("is lost"));
    EXPECT_FALSE(service.best("leaderboardlevel1besttime"));
    EXPECT_EQ(service.submissionCount("leaderboardlevel1besttime"), 0);
}

// A file written before submissions were sealed is sealed once, and keeps every score.
TEST(LocalLeaderboardService, AFileOfTheFirstLayoutIsSealedAndKept) {
    TempFolder data;
    sqlite3* db = nullptr;
    // Opening creates the file, and the layout is then made by hand without going through the
    // service.
    ASSERT_EQ(sqlite3_open((data.path / "leaderboard.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE submissions (id INTEGER PRIMARY KEY, board TEXT NOT NULL,"
                           " score INTEGER NOT NULL, submitted_at INTEGER NOT NULL);"
                           "CREATE INDEX submissions_by_board ON submissions (board, score, id);"
                           "INSERT INTO submissions (board, score, submitted_at) VALUES"
                           " ('leaderboardlevel1besttime', 3163, 1), ('leaderboardlevel1besttime', 3099, 2),"
                           " ('leaderboardlevel4besttime', 11355, 3);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Closing the last connection moves what is in the write-ahead log into the database file, so
    // the service meets a complete file.
    sqlite3_close(db);
    {
        LocalLeaderboardService service(data.path);
        ASSERT_TRUE(service.ready());
        // Sealing an older file is not damage, so the player is told nothing.
        EXPECT_TRUE(service.playerMessage().empty()) << service.playerMessage();
        EXPECT_EQ(service.best("leaderboardlevel1besttime"), 3099);
        EXPECT_EQ(service.submissionCount("leaderboardlevel1besttime"), 2);
        service.submit("leaderboardlevel4besttime", 11000);
    }
    // The second opening meets a file that is already sealed and has a newer row beside the old
    // ones. It must stay just as quiet, with 11000 now ahead of the old 11355.
    LocalLeaderboardService again(data.path);
    EXPECT_TRUE(again.playerMessage().empty()) << again.playerMessage();
    EXPECT_EQ(again.best("leaderboardlevel4besttime"), 11000);
    EXPECT_EQ(again.submissionCount("leaderboardlevel4besttime"), 2);
}

}  // namespace
}  // namespace zh
