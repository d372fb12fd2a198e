#pragma once
// Results and notifications on their way to the main thread. A service posts them from wherever it
// learns of them (inside a call, or on a worker thread of an online service) and the frame delivers
// them at its start, on the main thread.
#include <functional>
#include <mutex>
#include <vector>

namespace zh {

class DeliveryQueue {
public:
    // Queues `work` for the next deliver(); safe from any thread.
    void post(std::function<void()> work);
    // Runs, on the calling thread and in order, everything posted before the call. Work posted while
    // delivering waits for the next call, so a callback that posts cannot keep a frame busy.
    void deliver();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace zh
