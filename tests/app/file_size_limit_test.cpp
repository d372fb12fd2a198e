// Under a file-size limit (ulimit -f) a write that would pass it must fail like a full disk and
// be handled so; by default the kernel's SIGXFSZ would end the game on the spot.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/application.h"
#include "platform/core/log.h"
#include "platform/services/local_analytics_service.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/store/store.h"
#include "tests/support/temp_folder.h"

namespace zh::app {
namespace {

// The child: opens the data folder, then writes past the limit into each kept file. Exits 0 when
// every write failed cleanly and the game could go on.
[[noreturn]] void writePastTheLimit(const std::filesystem::path& dir, bool ignoreSignal) {
    if (ignoreSignal) ignoreFileSizeSignal();
    log().setEcho(false);
    StoreReport report;
    auto store = Store::open(dir, report);
    LocalLeaderboardService leaderboard(dir);
    LocalAnalyticsService analytics(dir);
    if (!store || !leaderboard.ready()) _exit(10);
    rlimit limit{64 << 10, 64 << 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
    for (int i = 0; i < 3000; ++i) store->setInt("a key long enough to need new pages " + std::to_string(i), i);
    bool saved = store->save();
    analytics.event(std::string(80 << 10, 'e'));
    for (int i = 0; i < 400; ++i) leaderboard.submit(std::string(300, 'b') + std::to_string(i), i);
    _exit(!saved && analytics.eventsWritten() == 0 ? 0 : 12);
}

TEST(FileSizeLimit, AWritePastTheLimitFailsInsteadOfEndingTheGame) {
    for (bool ignoreSignal : {true, false}) {
        testing_support::TempFolder folder;
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) writePastTheLimit(folder.path, ignoreSignal);
        int status = 0;
        waitpid(child, &status, 0);
        if (ignoreSignal) {
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 0);
        } else {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the case the game guards against";
        }
    }
}

}  // namespace
}  // namespace zh::app
