// A child process saves in a loop and is killed with SIGKILL at random moments: during its open,
// its backup, its saves. After every kill the store must open cleanly and hold one whole save.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "platform/core/log.h"
#include "platform/store/store.h"
#include "tests/support/kill_child.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

constexpr int keyCount = 16;  // each save writes the same counter to every key, half of them floats
constexpr int kills = 120;

std::string keyName(int i) { return "key" + std::to_string(i); }

// The child: continues from the stored counter, then saves counter+1, +2 ... and reports each
// save that returned through the pipe. It never returns.
[[noreturn]] void saveForever(const std::filesystem::path& dir, int reportFd) {
    log().setEcho(false);
    StoreReport report;
    auto store = Store::open(dir, report);
    if (!store) _exit(2);
    std::int32_t counter = store->getInt(keyName(1));
    for (;;) {
        ++counter;
        for (int i = 0; i < keyCount; ++i) {
            if (i % 2 == 0) store->setFloat(keyName(i), static_cast<float>(counter));
            else store->setInt(keyName(i), counter);
        }
        if (!store->save()) _exit(3);
        if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(4);
    }
}

// Even rounds kill at a random moment after the fork, so kills land in the open, the backup and
// the first saves; odd rounds wait for the first save, so kills land in the save loop however
// slow the build is.
TEST(StoreCrash, EveryKillLeavesTheLastCompletedSaveOrTheOneInFlight) {
    testing_support::TempFolder folder;
    std::mt19937 random(20240611);
    std::int32_t durable = 0;  // the counter every key held after the previous kill
    int roundsWithSaves = 0;
    auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        bool inSaveLoop = round % 2 == 1;
        auto r = testing_support::killAtRandom([&](int fd) { saveForever(folder.path, fd); }, inSaveLoop,
                                               std::chrono::microseconds(inSaveLoop ? 3000 : 25000), random);
        ASSERT_TRUE(r.killed) << "the child stopped by itself with " << r.exitCode;
        ASSERT_TRUE(!inSaveLoop || !r.reported.empty()) << "round " << round << ": no save returned";
        std::int32_t last = r.reported.empty() ? durable : r.reported.back();
        if (last != durable) ++roundsWithSaves;

        StoreReport report;
        auto store = Store::open(folder.path, report);
        ASSERT_TRUE(store) << report.problem;
        ASSERT_TRUE(report.outcome == StoreReport::Outcome::opened || report.outcome == StoreReport::Outcome::fresh)
            << "round " << round << ": " << report.problem;
        std::int32_t found = store->getInt(keyName(1));
        ASSERT_TRUE(found == last || found == last + 1) << "round " << round << ": found " << found << ", last saved " << last;
        for (int i = 0; i < keyCount; ++i) {
            float value = i % 2 == 0 ? store->getFloat(keyName(i)) : static_cast<float>(store->getInt(keyName(i)));
            ASSERT_EQ(value, static_cast<float>(found)) << "round " << round << ": " << keyName(i) << " is from another save";
        }
        durable = found;
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%d kills in %.1f s, %d after completed saves; final counter %d\n", kills, seconds, roundsWithSaves, durable);
    EXPECT_GE(roundsWithSaves, kills / 2);
}

}  // namespace
}  // namespace zh
