// The crash test of the store, carried to the shops: a child process runs the flag shops on a real
// save file, buys a flag, runs one more frame and is killed with SIGKILL. The purchase and the
// lower balance must be on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "shop_panel.h"
#include "tests/support/temp_folder.h"

namespace zh::game::testing {
namespace {

// The child: the two flag shops on the save in `dir`, one purchase, one frame; then it tells the
// parent and waits to be killed.
[[noreturn]] void buyThenWait(const std::filesystem::path& dir, int reportFd, const char* buy) {
    log().setEcho(false);
    StoreReport report;
    std::unique_ptr<Store> store = Store::open(dir, report);
    if (!store) _exit(2);
    {
        RunWorld world(std::move(store));
        ShopPanel flags(world, "Shop");
        ShopPanel after(world, "ShopFlagAfter");
        world.frames(2);
        (buy[0] == 'A' ? after : flags).press(buy + 1);
        world.frames(1);
        char done = 1;
        if (write(reportFd, &done, 1) != 1) _exit(4);
        for (;;) pause();
    }
}

TEST(PurchaseCrash, AKillOneFrameAfterAPurchaseKeepsIt) {
    struct Case {
        const char* buy;  // "A" in front: in the after-flag shop
        const char* ownedKey;
        float balanceAfter;
    };
    testing_support::TempFolder folder;
    {
        StoreReport report;
        auto store = Store::open(folder.path, report);
        ASSERT_TRUE(store);
        store->setFloat("Coins", 2000);
        ASSERT_TRUE(store->save());
    }
    for (Case c : {Case{"FBuyBlueFlag", "HasNotBuyedYet2", 1500}, Case{"ABuyPinkFlag", "HasNotBuyedYet9After", 500}}) {
        SCOPED_TRACE(c.buy);
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            buyThenWait(folder.path, pipeFds[1], c.buy);
        }
        close(pipeFds[1]);
        char done = 0;
        ASSERT_EQ(read(pipeFds[0], &done, 1), 1) << "the child did not get through its frames";
        close(pipeFds[0]);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        StoreReport report;
        auto store = Store::open(folder.path, report);
        ASSERT_TRUE(store) << report.problem;
        EXPECT_EQ(store->getFloat(c.ownedKey), 1);
        EXPECT_EQ(store->getFloat("Coins"), c.balanceAfter);
    }
}

}  // namespace
}  // namespace zh::game::testing
