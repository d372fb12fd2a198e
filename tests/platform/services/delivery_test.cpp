// The seam between the services and the frame: what a service queues reaches the game only when
// the frame delivers it, in order, and never reaches a listener or requester that has gone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/services/delivery_queue.h"
#include "platform/services/local_leaderboard_service.h"
#include "platform/services/subscription.h"
#include "tests/support/temp_folder.h"

namespace zh {
namespace {

TEST(DeliveryQueue, DeliversInOrderOnlyWhenAskedAndKeepsLatePostsForTheNextFrame) {
    DeliveryQueue queue;
    std::vector<std::string> seen;
    queue.post([&] { seen.push_back("a"); });
    // Posts again from inside a delivery. The inner post has to wait for the next deliver(), so a
    // callback that keeps posting cannot hold up a frame forever.
    queue.post([&] {
        seen.push_back("b");
        queue.post([&] { seen.push_back("posted while delivering"); });
    });
    EXPECT_TRUE(seen.empty());  // nothing runs inside post()
    queue.deliver();
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(queue.empty());
    queue.deliver();
    EXPECT_EQ(seen.back(), "posted while delivering");
    EXPECT_TRUE(queue.empty());
}

TEST(DeliveryQueue, PostsFromAnotherThreadAreDeliveredOnTheDeliveringThread) {
    DeliveryQueue queue;
    std::thread::id ranOn;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joined before delivering, so the post is surely in the queue and the worker has finished
    // with it.
    worker.join();
    queue.deliver();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

struct Counter {
    int calls = 0;
};

TEST(ListenerList, AListenerLeavesWithItsSubscription) {
    ListenerList<Counter> list;
    Counter first, second;
    Subscription a = list.add(first);
    // Held by pointer so that the subscription can end in the middle of the test.
    auto b = std::make_unique<Subscription>(list.add(second));
    list.notify([](Counter& c) { ++c.calls; });
    b.reset();  // as when the second listener's behaviour is destroyed
    list.notify([](Counter& c) { ++c.calls; });
    EXPECT_EQ(first.calls, 2);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(list.size(), 1u);

    // Moving the handle keeps the registration; resetting it ends it.
    Subscription moved = std::move(a);
    list.notify([](Counter& c) { ++c.calls; });
    EXPECT_EQ(first.calls, 3);
    moved.reset();
    EXPECT_EQ(list.size(), 0u);
}

TEST(ListenerList, AListenerRemovedDuringANotificationIsNotCalledAfterIt) {
    ListenerList<Counter> list;
    Counter first, second;
    Subscription a = list.add(first);
    Subscription b = list.add(second);
    // The first listener ends the second's subscription while notify() is still going through the
    // list. The list has to cope with that and skip the second, which was registered when the
    // round began.
    list.notify([&](Counter& c) {
        ++c.calls;
        if (&c == &first) b.reset();
    });
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
}

TEST(Subscription, ARequestDroppedBeforeItsAnswerIsNotAnswered) {
    DeliveryQueue queue;
    int answers = 0;
    auto ask = [&] {
        Subscription request = newRequest();
        // The queued callback holds only a watch on the request, not the request itself. It can
        // therefore tell that the requester has gone, and does not keep the request alive while it
        // waits.
        queue.post([alive = request.watch(), &answers] {
            if (!alive.expired()) ++answers;
        });
        return request;
    };
    Subscription kept = ask();
    // The returned handle is destroyed at the end of this statement, before deliver() runs, so
    // only the kept request counts.
    ask();  // dropped at once
    queue.deliver();
    EXPECT_EQ(answers, 1);
}

TEST(EngineFrame, AnswersArriveAtTheStartOfTheNextFrameNeverInsideTheCall) {
    testing_support::TempFolder data;
    LocalLeaderboardService service(data.path);
    Engine engine{{.sound = false, .seed = 1}};
    // The engine is given a pointer to the service, which is declared before it and so outlives
    // it.
    engine.setLeaderboards(&service);
    service.submit("board", 4200);
    // Declared before the requests, whose callbacks write to it by reference.
    std::vector<std::optional<std::int64_t>> answers;
    Subscription request = engine.leaderboards()->requestBest("board", [&](auto best) { answers.push_back(best); });
    Subscription dropped = engine.leaderboards()->requestBest("board", [&](auto best) { answers.push_back(best); });
    Subscription empty = engine.leaderboards()->requestBest("other", [&](auto best) { answers.push_back(best); });
    EXPECT_TRUE(answers.empty());
    // Dropped after asking but before the frame, when its answer must no longer be given.
    dropped.reset();
    engine.frame(1.0f / 60);
    // One 4200 for the request still held, then an empty answer for the board without scores. The
    // dropped request would have added a second 4200 between them.
    EXPECT_EQ(answers, (std::vector<std::optional<std::int64_t>>{4200, std::nullopt}));
}

}  // namespace
}  // namespace zh
