#include "platform/services/delivery_queue.h"

#include <utility>

namespace zh {

void DeliveryQueue::post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

void DeliveryQueue::deliver() {
    std::vector<std::function<void()>> now;
    {
        std::lock_guard lock(mutex_);
        now.swap(pending_);
    }
    // Outside the lock: a callback may post again, or call into the service that posted.
    for (auto& work : now) work();
}

bool DeliveryQueue::empty() const {
    std::lock_guard lock(mutex_);
    return pending_.empty();
}

}  // namespace zh
