#pragma once
// A list of handlers that a control calls: a button's clicks, a dropdown's or slider's changes.
#include <functional>
#include <vector>

namespace zh {

template <class... Args>
struct Event {
    std::vector<std::function<void(Args...)>> handlers;
    void add(std::function<void(Args...)> handler) { handlers.push_back(std::move(handler)); }
    // By index over the count at the call: a handler may add to the list (the newcomer waits for
    // the next call) without invalidating the loop. Objects and scenes go only at the end of the
    // frame, so the event's owner outlives the call.
    void invoke(Args... args) const {
        for (std::size_t i = 0, n = handlers.size(); i < n && i < handlers.size(); ++i) handlers[i](args...);
    }
};

}  // namespace zh
