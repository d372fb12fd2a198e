/*
 * Builds a store on disk, damages its files by hand, and checks what the next Store::open makes of
 * them. The TwoSessions fixture leaves a closed save.db and a backup that differ in their Coins
 * value, so a test can tell which of the two it got back. DamagedSave runs each entry of the
 * damages table against that state, with and without the backup, while the other tests remove
 * files or replay a -wal file as a crash would leave it. Files are altered only between a close
 * and the next open, and the outcome is read from the StoreReport, the log and the stored values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <regex>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

namespace fs = std::filesystem;
using testing_support::readBytes;
using testing_support::TempFolder;
using testing_support::writeBytes;
using Outcome = StoreReport::Outcome;

constexpr float marker = 4242.4242f;  // a value whose bytes the damage can find in the file
constexpr std::size_t pageSize = 4096;

// The marker as SQLite keeps it: a big-endian 8-byte double.
std::string markerBytes() {
    // Widening a float to a double is exact, so the search pattern matches a stored value that
    // went through the same widening.
    double d = marker;
    unsigned char raw[8];
    std::memcpy(raw, &d, 8);
    std::string bytes(8, '\0');
    // Reverses the bytes of a little-endian host: raw[7], with the sign and the top exponent bits,
    // comes first.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(raw[7 - i]);
    return bytes;
}

// `byte` counts from the most significant byte of the stored double. Byte 2 with bit 0x10 is worth
// 16 at this magnitude, so about 4242.42 turns into about 4226.42. Byte 7 with bit 0x01 lies below
// the 29 low mantissa bits' upper end, which are all zero in a widened float. The function must
// return void because ASSERT_NE leaves it with a plain return.
void flipMarkerBit(const fs::path& file, std::size_t byte, unsigned char bit) {
    std::string bytes = readBytes(file);
    auto at = bytes.find(markerBytes());
    ASSERT_NE(at, std::string::npos) << "the marker is not in the main file";
    bytes[at + byte] = static_cast<char>(bytes[at + byte] ^ bit);
    writeBytes(file, bytes);
}

// Saves into another store in `scratch` and leaves that store's -wal file beside `saveFile`.
void plantForeignWal(const fs::path& saveFile, const fs::path& scratch) {
    StoreReport report;
    auto other = Store::open(scratch, report);
    ASSERT_TRUE(other);
    other->setFloat("Coins", 777.0f);
    other->setFloat("Marker", marker + 1);
    ASSERT_TRUE(other->save());
    // Copied while `other` is still open: SQLite normally folds the -wal into the main file and
    // deletes it when the last connection closes, so after this scope there would be nothing to
    // copy.
    fs::copy_file(scratch / "save.db-wal", fs::path(saveFile.string() + "-wal"), fs::copy_options::overwrite_existing);
}

// One way to spoil a closed store. `name` becomes part of the test name, so it must be unique and
// made of letters and digits. `apply` is a plain function pointer, so the lambdas in the table
// can't capture; whatever they need comes in through the two paths.
struct Damage {
    const char* name;
    void (*apply)(const fs::path& saveFile, const fs::path& scratch);
};

// ZeroLength matters because SQLite itself takes an empty file for a new database and would report
// no error. Truncated cuts inside a page: a file of three 4096-byte pages, 12288 bytes, shrinks to
// 6244, which is one whole page and 2148 bytes of the next.
const Damage damages[] = {
    {"ZeroLength", [](const fs::path& f, const fs::path&) { fs::resize_file(f, 0); }},
    {"RandomBytes",
     [](const fs::path& f, const fs::path&) {
         // The fixed seed gives the same bytes on every run, and the length stays the same, so the
         // content alone is wrong.
         std::mt19937 random(7);
         std::string bytes(fs::file_size(f), '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         writeBytes(f, bytes);
     }},
    {"Truncated", [](const fs::path& f, const fs::path&) { fs::resize_file(f, fs::file_size(f) / 2 + 100); }},
    {"ZeroedPage",
     [](const fs::path& f, const fs::path&) {
         std::string bytes = readBytes(f);
         // With at least three pages, the wiped second page (bytes 4096 to 8191) is neither the
         // first nor the last. The file header in page one stays intact, so the file still looks
         // like a database at first sight.
         ASSERT_GE(bytes.size(), 3 * pageSize);
         std::fill(bytes.begin() + pageSize, bytes.begin() + 2 * pageSize, '\0');
         writeBytes(f, bytes);
     }},
    // A high mantissa bit: still a float, so only the checksum can tell.
    {"FlippedBitInAValue", [](const fs::path& f, const fs::path&) { flipMarkerBit(f, 2, 0x10); }},
    // The lowest bit: the stored double is no float any more.
    {"FlippedLowBitInAValue", [](const fs::path& f, const fs::path&) { flipMarkerBit(f, 7, 0x01); }},
    {"NewerFormat",
     [](const fs::path& f, const fs::path&) {
         std::string bytes = readBytes(f);
         // Byte 63 is the lowest of the four, so the version reads as 2. A file in a newer format
         // is expected to go the same way as a damaged one: kept aside, not overwritten.
         bytes[63] = 2;  // user_version, big-endian at offset 60
         writeBytes(f, bytes);
     }},
    {"WalFromAnotherStore", plantForeignWal},
};

// Two sessions: the first saves Coins 120 and the marker; the second opens cleanly (so the backup
// holds the first session's state) and saves Coins 999 into save.db only.
class TwoSessions : public testing::Test {
protected:
    void SetUp() override {
        StoreReport report;
        {
            // The inner scope closes the first session before the second one opens the same
            // folder. The second store closes when SetUp returns, so the tests start with no open
            // connection and can edit the files directly.
            auto store = Store::open(folder.path, report);
            ASSERT_TRUE(store);
            store->setFloat("Coins", 120.0f);
            store->setFloat("Marker", marker);
            store->setInt("CharakterisSelected", 3);
            ASSERT_TRUE(store->save());
        }
        auto store = Store::open(folder.path, report);
        ASSERT_EQ(report.outcome, Outcome::opened);
        store->setFloat("Coins", 999.0f);
        ASSERT_TRUE(store->save());
    }
    fs::path saveFile() const { return folder / "save.db"; }
    fs::path backupFile() const { return folder / "save.backup.db"; }
    // Coins tells the two files apart: 120 comes from the backup, 999 would come from save.db.
    void expectBackupState(const Store& store) const {
        EXPECT_EQ(store.getFloat("Coins"), 120.0f);
        EXPECT_EQ(store.getFloat("Marker"), marker);
        EXPECT_EQ(store.getInt("CharakterisSelected"), 3);
    }
    // The log lines that mention `text`.
    static std::vector<std::string> linesWith(const std::string& text) {
        std::vector<std::string> found;
        for (const auto& line : log().lines())
            if (line.find(text) != std::string::npos) found.push_back(line);
        return found;
    }
    TempFolder folder, scratch;
};

// Eight damages times two backup settings give sixteen tests.
class DamagedSave : public TwoSessions, public testing::WithParamInterface<std::tuple<Damage, bool>> {};

TEST_P(DamagedSave, IsKeptAsideAndTheBackupComesBackOrProgressStartsFresh) {
    auto [damage, withBackup] = GetParam();
    if (!withBackup) fs::remove(backupFile());
    damage.apply(saveFile(), scratch.path);
    const fs::path wal = saveFile().string() + "-wal";
    // Both snapshots are taken after the damage and before the open, which moves the files away.
    // An empty damagedWal means there was no -wal content to compare later.
    const std::string damagedBytes = readBytes(saveFile());
    const std::string damagedWal = fs::exists(wal) ? readBytes(wal) : "";
    // Drops the lines logged during SetUp, so the count below covers this one open.
    log().clear();

    StoreReport report;
    auto store = Store::open(folder.path, report);
    ASSERT_TRUE(store) << report.problem;
    EXPECT_FALSE(report.problem.empty());
    EXPECT_FALSE(report.playerMessage.empty());
    // Fatal, unlike the two checks above, because the rest of the test reads files through this
    // path.
    ASSERT_FALSE(report.damagedFile.empty()) << report.problem;
    EXPECT_TRUE(std::regex_match(report.damagedFile.filename().string(), std::regex(R"(save\.db\.damaged-\d{8}-\d{6})")))
        << report.damagedFile;
    EXPECT_EQ(readBytes(report.damagedFile), damagedBytes) << "the damaged file is kept as it was";
    if (!damagedWal.empty()) {
        EXPECT_EQ(readBytes(report.damagedFile.string() + "-wal"), damagedWal);
    }

    auto lines = linesWith(report.damagedFile.string());
    // Also guards the lines[0] accesses below. With a backup, the same single line has to name
    // both the kept file and the backup.
    ASSERT_EQ(lines.size(), 1u) << "one line tells what happened";
    if (withBackup) {
        EXPECT_EQ(report.outcome, Outcome::restored);
        EXPECT_EQ(report.backupFile, backupFile());
        EXPECT_NE(lines[0].find(backupFile().string()), std::string::npos) << lines[0];
        expectBackupState(*store);
    } else {
        EXPECT_EQ(report.outcome, Outcome::startedFreshAfterDamage);
        EXPECT_NE(lines[0].find("progress starts fresh"), std::string::npos) << lines[0];
        EXPECT_TRUE(store->entries().empty());
    }
    // What is in place now is a sound store.
    store->setFloat("Coins", 5.0f);
    ASSERT_TRUE(store->save());
    // The store must be closed before the folder is opened again. An outcome of `opened` then
    // shows that the damage was dealt with once and is not reported at each start.
    store.reset();
    store = Store::open(folder.path, report);
    EXPECT_EQ(report.outcome, Outcome::opened);
    EXPECT_EQ(store->getFloat("Coins"), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSave, testing::Combine(testing::ValuesIn(damages), testing::Bool()),
                         [](const auto& info) {
                             // Gives names such as ZeroLengthWithBackup.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "WithBackup" : "WithoutBackup");
                         });

TEST_F(TwoSessions, AMissingSaveFileComesBackFromTheBackup) {
    fs::remove(saveFile());
    log().clear();
    StoreReport report;
    auto store = Store::open(folder.path, report);
    ASSERT_TRUE(store);
    EXPECT_EQ(report.outcome, Outcome::restored);
    // Nothing was there to keep aside, so the restore is reported without a damaged file.
    EXPECT_TRUE(report.damagedFile.empty());
    expectBackupState(*store);
    EXPECT_EQ(linesWith(backupFile().string()).size(), 1u);
}

TEST_F(TwoSessions, ADamagedBackupIsKeptTooAndProgressStartsFresh) {
    // Both files are unusable, so neither may be deleted: each has to turn up under a `.damaged-`
    // name.
    fs::resize_file(saveFile(), 0);
    fs::resize_file(backupFile(), 10);
    StoreReport report;
    auto store = Store::open(folder.path, report);
    ASSERT_TRUE(store);
    EXPECT_EQ(report.outcome, Outcome::startedFreshAfterDamage);
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(folder.path))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos && entry.path().extension() != ".db-wal")
            ++kept;
    EXPECT_EQ(kept, 2) << "the damaged save and the damaged backup";
    EXPECT_TRUE(store->entries().empty());
}

TEST_F(TwoSessions, ALeftoverWalWithoutItsFileNeverMeetsANewOne) {
    // A crash image: the saves sit in the -wal file, and then the save file itself is lost.
    StoreReport report;
    auto store = Store::open(folder.path, report);
    store->setFloat("Coins", 31.0f);
    ASSERT_TRUE(store->save());
    // Read before the reset, since a clean close normally removes the -wal file; it is written
    // back below once both database files are gone.
    const std::string wal = readBytes(saveFile().string() + "-wal");
    store.reset();
    fs::remove(saveFile());
    fs::remove(backupFile());
    writeBytes(saveFile().string() + "-wal", wal);
    store = Store::open(folder.path, report);
    ASSERT_TRUE(store);
    // A lone -wal file is a trace of lost progress, so the result must differ from the plain
    // `fresh` of a first run. The old frames are kept under the damaged name and must not leak
    // into the new store.
    EXPECT_EQ(report.outcome, Outcome::startedFreshAfterDamage);
    EXPECT_EQ(readBytes(report.damagedFile.string() + "-wal"), wal);
    EXPECT_TRUE(store->entries().empty());
}

// A crash image holding three saves in the -wal file, then a flipped bit in it: SQLite drops the
// frames from the flip on without a word, so the file is whole but older. The generation mark
// beside the file tells, and the -wal as it was is kept.
TEST(StoreRollback, AWalThatLostSavesIsToldNotSilent) {
    struct Case {
        const char* name;
        long offset;  // of the flipped byte; negative: from the end of the -wal file
        bool damaged;
    };
    // SQLite's -wal file starts with a 32-byte header, and each frame has a 24-byte header before
    // its page. Offset 32 + 24 + 100 = 156 is therefore byte 100 of the first page image, -100
    // falls in the page of the last frame, and 20 is inside the file header. Frame checksums build
    // on the ones before, so an early flip also invalidates the frames after it.
    const Case cases[] = {
        {"an undamaged crash image", 0, false},
        {"a bit of the last save", -100, true},
        {"a bit of the first save", 32 + 24 + 100, true},
        {"a bit of the -wal header", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const fs::path save = folder / "save.db", wal = folder / "save.db-wal", mark = folder / "save.generation";
        std::string image[3];
        {
            StoreReport report;
            auto store = Store::open(folder.path, report);
            ASSERT_TRUE(store);
            for (int coins : {10, 20, 30}) {
                store->setFloat("Coins", static_cast<float>(coins));
                ASSERT_TRUE(store->save());
            }
            // All three files are read while the store is open, because closing would fold the
            // -wal into save.db. Writing them back after the close recreates the moment of a
            // crash.
            image[0] = readBytes(save);
            image[1] = readBytes(wal);
            image[2] = readBytes(mark);
        }
        writeBytes(save, image[0]);
        std::string damagedWal = image[1];
        // The negative offset is converted to unsigned and the sum wraps round to the intended
        // index: a 12392-byte file with -100 gives 12292.
        std::size_t at = c.offset < 0 ? damagedWal.size() + c.offset : static_cast<std::size_t>(c.offset);
        if (c.damaged) damagedWal[at] = static_cast<char>(damagedWal[at] ^ 0x04);
        writeBytes(wal, damagedWal);
        writeBytes(mark, image[2]);
        log().clear();

        StoreReport report;
        auto store = Store::open(folder.path, report);
        ASSERT_TRUE(store) << report.problem;
        // The control case: the same image without a flip yields all three saves, so the losses in
        // the other cases come from the flip.
        if (!c.damaged) {
            EXPECT_EQ(report.outcome, Outcome::opened);
            EXPECT_EQ(store->getFloat("Coins"), 30.0f);
            continue;
        }
        EXPECT_EQ(report.outcome, Outcome::rolledBack) << report.problem;
        EXPECT_LT(store->getFloat("Coins"), 30.0f) << "the flip did take saves back";
        EXPECT_NE(report.playerMessage.find("could not be read back"), std::string::npos) << report.playerMessage;
        EXPECT_NE(report.problem.find("but 3 had returned"), std::string::npos) << report.problem;
        // Here damagedFile names the kept -wal copy itself, not a database file with a -wal beside
        // it.
        EXPECT_EQ(readBytes(report.damagedFile), damagedWal) << "the -wal is kept as it was";
        // Told once: the next save moves the mark on, and the next start is a plain one.
        store->setFloat("Coins", 40.0f);
        ASSERT_TRUE(store->save());
        store.reset();
        store = Store::open(folder.path, report);
        EXPECT_EQ(report.outcome, Outcome::opened);
        EXPECT_EQ(store->getFloat("Coins"), 40.0f);
    }
}

}  // namespace
}  // namespace zh
