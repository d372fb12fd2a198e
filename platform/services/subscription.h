#pragma once
// Listeners and pending requests held by handle. Whoever registers a listener or asks for a result
// keeps the Subscription it gets back, normally as a member; when that member goes (the behaviour
// is destroyed) the registration goes with it, so a service never calls into a destroyed object.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace zh {

class Subscription {
public:
    Subscription() = default;
    // The token that the service watches; only a service makes one.
    explicit Subscription(std::shared_ptr<void> token) : token_(std::move(token)) {}
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&&) noexcept = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void reset() { token_.reset(); }  // unregisters now
    bool active() const { return token_ != nullptr; }
    std::weak_ptr<void> watch() const { return token_; }  // expires once this subscription goes

private:
    std::shared_ptr<void> token_;
};

// A one-shot result that reaches its requester only while the requester's subscription lives.
inline Subscription newRequest() { return Subscription(std::make_shared<char>()); }

// Listeners of type L, each alive while its subscription is. Main thread only.
template <class L>
class ListenerList {
public:
    [[nodiscard]] Subscription add(L& listener) {
        auto token = std::make_shared<char>();
        entries_.push_back({token, &listener});
        return Subscription(std::move(token));
    }

    // Calls `call(listener)` for every listener still registered, in registration order. A listener
    // removed by an earlier call is skipped; one added during the loop waits for the next.
    template <class F>
    void notify(F&& call) {
        std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count && i < entries_.size(); ++i)
            if (!entries_[i].token.expired()) call(*entries_[i].listener);
        prune();
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) n += e.token.expired() ? 0 : 1;
        return n;
    }

private:
    struct Entry {
        std::weak_ptr<void> token;
        L* listener;
    };
    void prune() {
        std::erase_if(entries_, [](const Entry& e) { return e.token.expired(); });
    }
    std::vector<Entry> entries_;
};

}  // namespace zh
