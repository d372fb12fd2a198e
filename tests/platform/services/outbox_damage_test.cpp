// The outbox (scores and events waiting for the online services) is opened as the save is: a
// damaged file is kept aside and rebuilt from the backup and its sealed rows, the player is told
// once, and no queued score silently changes or goes missing. A link or a directory in its place
// is refused, never followed or replaced.
#include "platform/services/outbox.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <random>
#include <regex>

#include "platform/core/log.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;

constexpr std::int64_t markedScore = 0x5a5a5a;  // a score whose three bytes the damage can find in the file
const std::string board = "leaderboardlevel1besttime";

using Queue = std::map<std::string, std::int64_t>;  // idempotency key -> score

Queue queueOf(Outbox& outbox) {
    Queue found;
    for (const OutboxEntry& e : outbox.oldest(100000)) found[e.key] = e.score;
    return found;
}

// Every queued score found was made with that key (none changed its value).
bool within(const Queue& found, const Queue& made) {
    return std::all_of(found.begin(), found.end(), [&](const auto& e) {
        auto it = made.find(e.first);
        return it != made.end() && it->second == e.second;
    });
}

bool contains(const Queue& found, const Queue& expected) {
    return std::all_of(expected.begin(), expected.end(), [&](const auto& e) { return within({e}, found); });
}

std::unique_ptr<Outbox> openQuietly(const fs::path& file, std::string& error) {
    log().setEcho(false);
    auto outbox = Outbox::open(file, error);
    log().setEcho(true);
    return outbox;
}

// Two sessions: the first queues 30 scores, the second opens cleanly (so the backup holds them),
// keeps the server account and queues 10 more, which only the file itself holds.
class OutboxSessions : public testing::Test {
protected:
    void SetUp() override {
        session(0, 30, first, false);
        session(30, 10, later, true);
        all = first;
        all.insert(later.begin(), later.end());
    }
    void session(int from, int count, Queue& made, bool account) {
        std::string error;
        auto outbox = openQuietly(file(), error);
        ASSERT_TRUE(outbox) << error;
        ASSERT_EQ(outbox->playerMessage(), "");
        if (account) {
            ASSERT_TRUE(outbox->setSetting("token", "t0ken"));
        }
        std::vector<OutboxEntry> entries;
        for (int i = from; i < from + count; ++i) {
            OutboxEntry e;
            e.board = board;
            e.score = i == 7 ? markedScore : 1000 + i * 37;
            e.key = "key" + std::to_string(i);
            e.madeAt = 1766500000000 + i;
            made[e.key] = e.score;
            entries.push_back(e);
        }
        // Several commits, so that the -wal holds more than one.
        for (std::size_t i = 0; i < entries.size(); i += 5) {
            std::vector<OutboxEntry> some(entries.begin() + static_cast<long>(i),
                                          entries.begin() + static_cast<long>(std::min(i + 5, entries.size())));
            ASSERT_TRUE(outbox->add(some));
        }
    }
    fs::path file() const { return folder / Outbox::fileName; }
    fs::path keptAside() const {
        for (const auto& entry : fs::directory_iterator(folder.path))
            if (std::regex_match(entry.path().filename().string(), std::regex(R"(outbox\.db\.damaged-\d{8}-\d{6})")))
                return entry.path();
        return {};
    }
    TempFolder folder;
    Queue first, later, all;
};

void flipMarkedOutboxScore(const fs::path& f) {
    std::string bytes = readBytes(f);
    auto at = bytes.find("\x5a\x5a\x5a");
    ASSERT_NE(at, std::string::npos);
    bytes[at + 2] = static_cast<char>(bytes[at + 2] ^ 0x01);
    writeBytes(f, bytes);
}

// Rows changed behind the outbox's back: SQLite finds nothing wrong with the file.
void changeQuietly(const fs::path& f, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

struct Case {
    const char* name;
    void (*apply)(const fs::path& folder, const fs::path& file);
    const char* said;  // in the log line for a rebuilt file, in the error for a refused one
    bool refused;      // the file cannot be used at all and is left as it is
};

const Case cases[] = {
    {"AFlippedBitInAScore", [](const fs::path&, const fs::path& f) { flipMarkedOutboxScore(f); },
     "one of the queued scores and events does not match its seal", false},
    {"ARowDeletedQuietly", [](const fs::path&, const fs::path& f) { changeQuietly(f, "DELETE FROM outbox WHERE id = 35"); },
     "it holds 40 rows where 41 were kept", false},
    {"TheTokenChangedQuietly",
     [](const fs::path&, const fs::path& f) { changeQuietly(f, "UPDATE settings SET value = 'other'"); },
     "one of the account settings does not match its seal", false},
    {"ZeroedSecondPage",
     [](const fs::path&, const fs::path& f) {
         std::string bytes = readBytes(f);
         ASSERT_GE(bytes.size(), 8192u);
         std::fill(bytes.begin() + 4096, bytes.begin() + 8192, '\0');
         writeBytes(f, bytes);
     },
     "malformed", false},
    {"CutAtTheSecondPage", [](const fs::path&, const fs::path& f) { fs::resize_file(f, 4096); }, "malformed", false},
    {"ZeroLength", [](const fs::path&, const fs::path& f) { fs::resize_file(f, 0); }, "the file is empty", false},
    {"ALinkToAFile",
     [](const fs::path& folder, const fs::path& f) {
         fs::remove(f);
         writeBytes(folder / "elsewhere", "not the game's");
         fs::create_symlink(folder / "elsewhere", f);
     },
     "outbox.db is a symbolic link, which is not followed", true},
    {"ADanglingLink",
     [](const fs::path& folder, const fs::path& f) {
         fs::remove(f);
         fs::create_symlink(folder / "elsewhere", f);
     },
     "outbox.db is a symbolic link, which is not followed", true},
    {"ALinkAsItsWal",
     [](const fs::path& folder, const fs::path& f) {
         writeBytes(folder / "elsewhere", "not the game's");
         fs::remove(f.string() + "-wal");
         fs::create_symlink(folder / "elsewhere", f.string() + "-wal");
     },
     "outbox.db-wal is a symbolic link, which is not followed", true},
    {"ADirectoryInItsPlace",
     [](const fs::path&, const fs::path& f) {
         fs::remove(f);
         fs::create_directory(f);
     },
     "outbox.db is not a regular file", true},
    {"AFifoInItsPlace",
     [](const fs::path&, const fs::path& f) {
         fs::remove(f);
         ASSERT_EQ(mkfifo(f.c_str(), 0600), 0);
     },
     "outbox.db is not a regular file", true},
};

class DamagedOutbox : public OutboxSessions, public testing::WithParamInterface<Case> {};

TEST_P(DamagedOutbox, IsRebuiltAndToldOnceOrRefused) {
    const Case& c = GetParam();
    c.apply(folder.path, file());
    const std::string before = fs::is_regular_file(fs::symlink_status(file())) ? readBytes(file()) : "";
    const fs::file_type fileType = fs::symlink_status(file()).type(), walType = fs::symlink_status(file().string() + "-wal").type();
    std::string error;
    log().clear();
    auto outbox = openQuietly(file(), error);
    if (c.refused) {
        ASSERT_FALSE(outbox);
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_TRUE(keptAside().empty()) << "nothing was moved";
        EXPECT_EQ(fs::symlink_status(file()).type(), fileType) << "what is in its place is left as it was";
        EXPECT_EQ(fs::symlink_status(file().string() + "-wal").type(), walType);
        if (fs::exists(folder / "elsewhere")) {
            EXPECT_EQ(readBytes(folder / "elsewhere"), "not the game's") << "a link's target is untouched";
        }
        return;
    }
    ASSERT_TRUE(outbox) << error;
    EXPECT_TRUE(log().contains(c.said)) << "the log says what was found";
    EXPECT_NE(outbox->playerMessage().find("rebuilt from the last backup"), std::string::npos) << outbox->playerMessage();
    ASSERT_FALSE(keptAside().empty()) << "the damaged file is kept";
    EXPECT_EQ(readBytes(keptAside()), before) << "as it was";
    Queue found = queueOf(*outbox);
    EXPECT_TRUE(within(found, all)) << "no queued score changed its value";
    EXPECT_TRUE(contains(found, first)) << "every score of the backup came back";
    EXPECT_EQ(outbox->setting("token").value_or("t0ken"), "t0ken") << "the account is the player's or none";

    // What is in place now is a sound file, and the player is told only once.
    std::vector<OutboxEntry> one(1);
    one[0].score = 5;
    one[0].key = "new";
    ASSERT_TRUE(outbox->add(one));
    outbox.reset();
    auto again = openQuietly(file(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->playerMessage(), "");
    EXPECT_EQ(queueOf(*again).at("new"), 5);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedOutbox, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// Scores queued after the backup come back from the damaged file when their rows are readable,
// and so does the server account.
TEST_F(OutboxSessions, LaterScoresAndTheAccountComeBackFromTheDamagedFile) {
    changeQuietly(file(), "DELETE FROM outbox WHERE id = 35");
    std::string error;
    auto outbox = openQuietly(file(), error);
    ASSERT_TRUE(outbox) << error;
    Queue expected = all;
    expected.erase("key34");  // row 35, the deleted one
    EXPECT_EQ(queueOf(*outbox), expected);
    EXPECT_EQ(outbox->setting("token"), "t0ken");
}

// Every single flipped bit or cut either leaves the queue exactly as it was, or tells the player.
TEST_F(OutboxSessions, NoFlipOrCutIsSilent) {
    const std::string whole = readBytes(file());
    const std::string backup = readBytes(folder / "outbox.backup.db");
    std::mt19937 random(20261223);
    int told = 0;
    for (int round = 0; round < 120; ++round) {
        testing_support::onlyFiles(folder.path, {{Outbox::fileName, testing_support::flippedOrCut(whole, round, random)},
                                                 {"outbox.backup.db", backup}});
        std::string error;
        auto outbox = openQuietly(file(), error);
        ASSERT_TRUE(outbox) << "round " << round << ": " << error;
        Queue found = queueOf(*outbox);
        if (outbox->playerMessage().empty()) {
            ASSERT_EQ(found, all) << "round " << round << ": a silent change";
        } else {
            ++told;
            ASSERT_TRUE(within(found, all)) << "round " << round << ": a changed score";
            ASSERT_TRUE(contains(found, first)) << "round " << round << ": a score of the backup lost";
        }
    }
    EXPECT_GT(told, 30);
}

// A crash image whose -wal holds the last three commits, with a bit of the last one flipped:
// SQLite drops that commit without a word. The generation mark tells, once.
TEST(OutboxRollback, AWalThatLostCommitsIsToldNotSilent) {
    TempFolder folder;
    const fs::path file = folder / Outbox::fileName, wal = folder / "outbox.db-wal", mark = folder / "outbox.generation";
    std::string image[3];
    {
        std::string error;
        auto outbox = openQuietly(file, error);
        ASSERT_TRUE(outbox) << error;
        for (std::int64_t score : {3163, 3099, 3001}) {
            std::vector<OutboxEntry> one(1);
            one[0].score = score;
            one[0].key = std::to_string(score);
            ASSERT_TRUE(outbox->add(one));
        }
        image[0] = readBytes(file);
        image[1] = readBytes(wal);
        image[2] = readBytes(mark);
    }
    writeBytes(file, image[0]);
    image[1][image[1].size() - 100] ^= 0x04;
    writeBytes(wal, image[1]);
    writeBytes(mark, image[2]);
    std::string error;
    auto outbox = openQuietly(file, error);
    ASSERT_TRUE(outbox) << error;
    EXPECT_NE(outbox->playerMessage().find("could not be read back"), std::string::npos) << outbox->playerMessage();
    EXPECT_EQ(queueOf(*outbox).count("3001"), 0u) << "the flip did take the last commit back";
    outbox.reset();
    EXPECT_EQ(openQuietly(file, error)->playerMessage(), "") << "told once";
}

// A file of the first layout (no seals) is sealed in place, keeping what waits and the account.
TEST(OutboxFirstLayout, IsSealedInPlaceKeepingEveryEntry) {
    TempFolder folder;
    const fs::path file = folder / Outbox::fileName;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL;"
                           "CREATE TABLE outbox (id INTEGER PRIMARY KEY AUTOINCREMENT, kind INTEGER NOT NULL,"
                           " board TEXT NOT NULL, score INTEGER NOT NULL, name TEXT NOT NULL, value_json TEXT NOT NULL,"
                           " key TEXT NOT NULL, made_at INTEGER NOT NULL);"
                           "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                           "INSERT INTO outbox (kind, board, score, name, value_json, key, made_at) VALUES"
                           " (0, 'leaderboardlevel1besttime', 3163, '', '', 'k1', 1), (1, '', 0, 'level_start', '{}', '', 2);"
                           "INSERT INTO settings VALUES ('player', 'p1'), ('token', 't1');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    std::string error;
    auto outbox = openQuietly(file, error);
    ASSERT_TRUE(outbox) << error;
    EXPECT_EQ(outbox->playerMessage(), "");
    std::vector<OutboxEntry> queued = outbox->oldest(10);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].score, 3163);
    EXPECT_EQ(queued[0].key, "k1");
    EXPECT_EQ(queued[1].name, "level_start");
    EXPECT_EQ(outbox->setting("token"), "t1");
}

}  // namespace
}  // namespace zh
