// A damaged leaderboard file is treated as the save is: never a silently wrong or missing score.
// The file is kept aside, rebuilt from the backup and the sealed scores still readable in it, and
// the player is told once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>
#include <set>

#include "platform/core/log.h"
#include "platform/services/local_leaderboard_service.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

const char* const boards[] = {"leaderboardlevel1besttime", "leaderboardlevel2besttime", "leaderboardlevel3besttime"};
constexpr std::int64_t marked = 0x5a5a5a;  // a score whose three bytes the damage can find in the file

using Scores = std::map<std::string, std::multiset<std::int64_t>>;

Scores scoresOf(const LocalLeaderboardService& service) {
    Scores all;
    for (const char* board : boards)
        for (const LeaderboardEntry& e : service.top(board, 100000)) all[board].insert(e.score);
    return all;
}

// Every score found was submitted (no value changed), as often as it was submitted at most.
bool within(const Scores& found, const Scores& submitted) {
    for (const auto& [board, scores] : found) {
        auto it = submitted.find(board);
        if (it == submitted.end()) return scores.empty();
        for (std::int64_t score : scores)
            if (found.at(board).count(score) > it->second.count(score)) return false;
    }
    return true;
}

bool contains(const Scores& found, const Scores& expected) {
    for (const auto& [board, scores] : expected)
        for (std::int64_t score : scores)
            if (!found.count(board) || found.at(board).count(score) < scores.count(score)) return false;
    return true;
}

// Two sessions: the first submits 40 scores, the second opens cleanly (so the backup holds the
// first session's scores) and submits 20 more, which only the file itself holds.
class LeaderboardSessions : public testing::Test {
protected:
    void SetUp() override {
        log().setEcho(false);
        submitSession(0, 40, first);
        submitSession(40, 20, later);
        for (const auto& [board, scores] : first) all[board].insert(scores.begin(), scores.end());
        for (const auto& [board, scores] : later) all[board].insert(scores.begin(), scores.end());
    }
    void TearDown() override { log().setEcho(true); }
    void submitSession(int from, int count, Scores& kept) {
        LocalLeaderboardService service(folder.path);
        ASSERT_TRUE(service.ready());
        ASSERT_TRUE(service.playerMessage().empty()) << service.playerMessage();
        for (int i = from; i < from + count; ++i) {
            std::int64_t score = i == 7 ? marked : 1000 + i * 37;
            service.submit(boards[i % 3], score);
            kept[boards[i % 3]].insert(score);
        }
    }
    fs::path file() const { return folder / "leaderboard.db"; }
    TempFolder folder;
    Scores first, later, all;
};

struct Damage {
    const char* name;
    void (*apply)(const fs::path& file);
};

void flipMarkedScore(const fs::path& f) {
    std::string bytes = readBytes(f);
    auto at = bytes.find("\x5a\x5a\x5a");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x01);
    writeBytes(f, bytes);
}

// A row taken out behind the service's back: SQLite finds nothing wrong with the file.
void deleteARow(const fs::path& f) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "DELETE FROM submissions WHERE id = 50", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

const Damage damages[] = {
    {"AFlippedBitInAScore", flipMarkedScore},
    {"ARowDeletedQuietly", deleteARow},
    {"CutAtTheSecondPage", [](const fs::path& f) { fs::resize_file(f, 4096); }},
    {"ZeroLength", [](const fs::path& f) { fs::resize_file(f, 0); }},
    {"ZeroedSecondPage",
     [](const fs::path& f) {
         std::string bytes = readBytes(f);
         ASSERT_GE(bytes.size(), 8192u);
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
         writeBytes(f, bytes);
     }},
    {"RandomBytes",
     [](const fs::path& f) {
         std::mt19937 random(11);
         std::string bytes(fs::file_size(f), '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeBytes(f, bytes);
     }},
};

class DamagedLeaderboard : public LeaderboardSessions, public testing::WithParamInterface<Damage> {};

TEST_P(DamagedLeaderboard, IsKeptAsideRebuiltAndTold) {
    GetParam().apply(file());
    const std::string damagedBytes = readBytes(file());
    LocalLeaderboardService service(folder.path);
    ASSERT_TRUE(service.ready());
    EXPECT_NE(service.playerMessage().find("were rebuilt from the last backup"), std::string::npos)
        << service.playerMessage();
    fs::path kept;
    for (const auto& entry : fs::directory_iterator(folder.path))
        if (std::regex_match(entry.path().filename().string(), std::regex(R"(leaderboard\.db\.damaged-\d{8}-\d{6})")))
            kept = entry.path();
    ASSERT_FALSE(kept.empty()) << "the damaged file is kept";
    EXPECT_EQ(readBytes(kept), damagedBytes) << "as it was";
    Scores found = scoresOf(service);
    EXPECT_TRUE(within(found, all)) << "no score changed its value";
    EXPECT_TRUE(contains(found, first)) << "every score of the backup came back";

    // What is in place now is a sound file, and the player is told only once.
    service.submit(boards[0], 5);
    LocalLeaderboardService again(folder.path);
    EXPECT_TRUE(again.playerMessage().empty()) << again.playerMessage();
    EXPECT_EQ(again.best(boards[0]), 5);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedLeaderboard, testing::ValuesIn(damages),
                         [](const auto& info) { return std::string(info.param.name); });

// Scores made after the backup come back from the damaged file when their rows are readable.
TEST_F(LeaderboardSessions, LaterScoresComeBackFromTheDamagedFile) {
    deleteARow(file());
    LocalLeaderboardService service(folder.path);
    Scores found = scoresOf(service);
    Scores expected = all;
    expected[boards[49 % 3]].erase(expected[boards[49 % 3]].find(1000 + 49 * 37));  // row 50, the deleted one
    EXPECT_EQ(found, expected);
}

// The probe that found silent wrong and missing scores: every single flipped bit or cut either
// leaves the leaderboard exactly as it was, or tells the player.
TEST_F(LeaderboardSessions, NoFlipOrCutIsSilent) {
    const std::string whole = readBytes(file());
    const std::string backup = readBytes(folder / "leaderboard.backup.db");
    std::mt19937 random(20261223);
    int told = 0;
    for (int round = 0; round < 160; ++round) {
        testing_support::onlyFiles(folder.path, {{"leaderboard.db", testing_support::flippedOrCut(whole, round, random)},
                                                 {"leaderboard.backup.db", backup}});
        LocalLeaderboardService service(folder.path);
        Scores found = scoresOf(service);
        if (service.playerMessage().empty()) {
            ASSERT_EQ(found, all) << "round " << round << ": a silent change";
        } else {
            ++told;
            ASSERT_TRUE(within(found, all)) << "round " << round << ": a changed score";
        }
    }
    EXPECT_GT(told, 40);
}

}  // namespace
}  // namespace zh
