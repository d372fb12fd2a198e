#pragma once
// A list of handlers that a control calls: a button's clicks, a dropdown's or slider's changes.
#include <functional>
#include <vector>

namespace zh {

template <class... Args>
struct Event {
    std::vector<std::function<void(Args...)>> handlers;
    void add(std::function<void(Args...)> handler) { handlers.push_back(std::move(handler)); }
    void invoke(Args... args) const {
        auto copy = handlers;  // a handler may load a scene or change the list
        for (auto& h : copy) h(args...);
    }
};

}  // namespace zh
