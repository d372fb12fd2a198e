/*
 * Runs batches of commands against one Redis or a cluster, hiding pooling, redirections and
 * passing faults behind one call. run() hashes the key to a slot, takes the node from nodeFor(),
 * borrows a connection with acquire(), sends the batch and gives the connection back with
 * release(). Each reply then settles its command, changes its target or leaves it for another
 * round. Callers share the slot map under slotsMutex_ and the idle connections under poolMutex_,
 * while refreshSlots() rebuilds the map under refreshMutex_. healthy() pings nodes through the
 * same map and pool.
 */
#include "server/redis_client.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <set>
#include <thread>

#include "server/key_slot.h"

namespace zh::server {

namespace {

using Clock = std::chrono::steady_clock;

// "MOVED 3999 127.0.0.1:6381" and "ASK 3999 127.0.0.1:6381": the node to go to.
std::optional<Address> redirectTarget(const RedisReply& reply) {
    std::string_view text = reply.text;
    std::size_t last = text.rfind(' ');
    if (last == std::string_view::npos) return std::nullopt;
    // A target that does not parse, such as one without a host, gives nullopt; run() then hands
    // the redirection error to the caller as the reply.
    return Address::parse(text.substr(last + 1));
}

// Errors after which the same command succeeds later without any change on our side.
bool isPassing(const RedisReply& reply) {
    for (const char* word : {"TRYAGAIN", "CLUSTERDOWN", "LOADING", "READONLY", "MASTERDOWN", "NOREPLICAS"})
        if (reply.errorStartsWith(word)) return true;
    return false;
}

}  // namespace

RedisClient::RedisClient(RedisOptions options) : options_(std::move(options)) {}
RedisClient::~RedisClient() = default;

// Reuses the connection released last, and connects only after poolMutex_ is released, so a slow
// node does not hold up threads that use other nodes.
std::unique_ptr<RedisConnection> RedisClient::acquire(const Address& address, std::string& error) {
    {
        std::lock_guard lock(poolMutex_);
        auto& list = idle_[address.text()];
        if (!list.empty()) {
            auto connection = std::move(list.back());
            list.pop_back();
            return connection;
        }
    }
    return RedisConnection::open(address, options_.timeout, error);
}

void RedisClient::release(std::unique_ptr<RedisConnection> connection) {
    std::lock_guard lock(poolMutex_);
    auto& list = idle_[connection->address().text()];
    // When the list is full the connection is not stored, and its unique_ptr closes it on return.
    if (list.size() < options_.idlePerNode) list.push_back(std::move(connection));
}

Address RedisClient::nodeFor(int slot) {
    if (options_.cluster) {
        std::shared_lock lock(slotsMutex_);
        if (!slotNodes_.empty() && !slotNodes_[static_cast<std::size_t>(slot)].host.empty())
            return slotNodes_[static_cast<std::size_t>(slot)];
    }
    // Also the fallback for a slot without a known node: a cluster node that does not serve the
    // slot answers MOVED, which run() follows. The node list must not be empty.
    return options_.nodes.front();
}

// Reads the map from the first node that gives one. Lock order is refreshMutex_ before
// slotsMutex_, so no caller may hold slotsMutex_ here.
bool RedisClient::refreshSlots(std::string& error) {
    std::lock_guard refreshing(refreshMutex_);
    // Many threads meet the same change at once; one map read serves them all.
    if (Clock::now() - lastRefresh_ < std::chrono::milliseconds(50)) return true;
    std::vector<Address> candidates = options_.nodes;
    {
        // Nodes of the current map come after the seeds, so a new map can be found even when every
        // seed is down. They are copied so that no network call runs under the lock.
        std::shared_lock lock(slotsMutex_);
        std::set<std::string> seen;
        for (const Address& a : candidates) seen.insert(a.text());
        for (const Address& a : slotNodes_)
            if (!a.host.empty() && seen.insert(a.text()).second) candidates.push_back(a);
    }
    for (const Address& candidate : candidates) {
        auto connection = RedisConnection::open(candidate, options_.timeout, error);
        if (!connection) continue;
        std::vector<RedisReply> replies;
        if (!connection->run({{"CLUSTER", "SLOTS"}}, replies, error)) continue;
        const RedisReply& map = replies.front();
        if (map.type != RedisReply::Type::array) {
            error = "CLUSTER SLOTS: " + map.text;
            continue;
        }
        // Slots that no range covers keep an empty host, which nodeFor() and healthy() take to
        // mean that no node serves them.
        std::vector<Address> slots(slotCount);
        for (const RedisReply& range : map.elements) {
            // A range holds its first slot, its last slot and then the nodes, primary first. With
            // 0 and 5460, the loop below gives 5461 slots to that primary; the replicas after it
            // are not used.
            if (range.elements.size() < 3 || range.elements[2].elements.size() < 2) continue;
            long long first = range.elements[0].integer, last = range.elements[1].integer;
            const RedisReply& node = range.elements[2];
            Address address{node.elements[0].text, static_cast<int>(node.elements[1].integer)};
            if (address.host.empty()) address.host = candidate.host;  // the node does not know its own name
            // The clamping keeps the index inside the vector whatever bounds the reply holds.
            for (long long s = std::max(0LL, first); s <= std::min<long long>(last, slotCount - 1); ++s)
                slots[static_cast<std::size_t>(s)] = address;
        }
        std::unique_lock lock(slotsMutex_);
        slotNodes_ = std::move(slots);
        // Set only on success, so after a failed refresh the next caller tries again at once.
        lastRefresh_ = Clock::now();
        return true;
    }
    return false;
}

RedisResult RedisClient::run(std::string_view key, const std::vector<Command>& commands, bool write) {
    RedisResult result;
    const int slot = keySlot(key);
    if (options_.cluster) {
        std::shared_lock lock(slotsMutex_);
        bool mapped = !slotNodes_.empty();
        // refreshSlots() locks slotsMutex_ itself, so holding it here would deadlock. If the
        // refresh fails, the call still goes on with the first seed node.
        lock.unlock();
        if (!mapped) refreshSlots(result.error);
    }
    // Checked only before a pause, so a round already under way can run past it.
    const Clock::time_point deadline = Clock::now() + options_.retryFor;
    std::vector<std::optional<RedisReply>> done(commands.size());
    std::vector<Target> targets(commands.size(), Target{nodeFor(slot)});
    int redirectsLeft = 8;
    auto pause = std::chrono::milliseconds(25);

    for (;;) {
        bool passingFault = false, redirected = false;
        // The commands still to do, grouped by where they go (one group but for a slot in motion).
        std::map<std::pair<std::string, bool>, std::vector<std::size_t>> groups;
        // The asking flag is part of the group's key because those commands need a prefix. Indexes
        // are added in ascending order, so commands within a group keep the caller's order.
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (!done[i]) groups[{targets[i].address.text(), targets[i].asking}].push_back(i);
        for (auto& [where, indexes] : groups) {
            // A copy, because the reply loop below overwrites entries of targets while target is
            // still in use.
            const Target target = targets[indexes.front()];
            std::string error;
            auto connection = acquire(target.address, error);
            if (!connection) {
                result.error = fmt::format("{}: {}", target.address.text(), error);
                passingFault = true;
                continue;
            }
            std::vector<Command> batch;
            for (std::size_t i : indexes) {
                // ASKING covers only the command right after it, so each command needs its own.
                if (target.asking) batch.push_back({"ASKING"});
                batch.push_back(commands[i]);
            }
            const bool waiting = write && options_.waitReplicas > 0;
            if (waiting)
                batch.push_back({"WAIT", std::to_string(options_.waitReplicas), std::to_string(options_.timeout.count())});
            std::vector<RedisReply> replies;
            if (!connection->run(batch, replies, error)) {
                result.error = fmt::format("{}: {}", target.address.text(), error);
                passingFault = true;
                continue;  // the connection is dropped; whether the commands ran is unknown, so they run again
            }
            release(std::move(connection));
            // WAIT went last, so its count is the last reply. On too few replicas no command of
            // the group is marked done and all of them are sent again, so writes must tolerate
            // being repeated.
            if (waiting && (replies.back().type != RedisReply::Type::integer || replies.back().integer < options_.waitReplicas)) {
                result.error = fmt::format("{}: the writes reached too few replicas", target.address.text());
                passingFault = true;
                continue;
            }
            std::size_t r = 0;
            for (std::size_t i : indexes) {
                // With two commands under ASKING the replies are OK, A, OK, B, so the commands'
                // own replies sit at indexes 1 and 3.
                if (target.asking) ++r;  // ASKING's own OK
                const RedisReply& reply = replies[r++];
                if (reply.errorStartsWith("MOVED") || reply.errorStartsWith("ASK")) {
                    std::optional<Address> to = redirectTarget(reply);
                    if (!to) {
                        done[i] = reply;
                        continue;
                    }
                    bool moved = reply.errorStartsWith("MOVED");
                    // MOVED is lasting and also corrects the shared map. ASK holds for this
                    // command only, so the map stays as it is.
                    targets[i] = Target{*to, !moved};
                    if (moved) {
                        std::unique_lock lock(slotsMutex_);
                        if (!slotNodes_.empty()) slotNodes_[static_cast<std::size_t>(slot)] = *to;
                    }
                    ++redirects_;
                    redirected = true;
                } else if (isPassing(reply)) {
                    result.error = fmt::format("{}: {}", target.address.text(), reply.text);
                    passingFault = true;
                } else {
                    // Any other reply is final, including an error the command itself caused,
                    // which the caller finds in replies.
                    done[i] = reply;
                }
            }
        }
        // With no commands this holds at once, and the result is ok with no replies.
        if (std::all_of(done.begin(), done.end(), [](const auto& d) { return d.has_value(); })) break;
        // Rounds with nothing but redirections repeat without a pause. Counting down from 8 allows
        // seven of them; after that each one pauses and meets the deadline check.
        if (redirected && !passingFault && --redirectsLeft > 0) continue;
        if (Clock::now() + pause > deadline) return result;  // ok stays false, with the last error
        std::this_thread::sleep_for(pause);
        // The pauses run 25, 50, 100, 200 and then 400 ms each. With a retryFor of 3000 ms that
        // makes at most ten, 2775 ms in total.
        pause = std::min(pause * 2, std::chrono::milliseconds(400));
        if (options_.cluster) {
            std::string error;
            refreshSlots(error);
            // Pending commands start over from the map, which also drops an ASK target that may no
            // longer hold.
            for (std::size_t i = 0; i < commands.size(); ++i)
                if (!done[i]) targets[i] = Target{nodeFor(slot)};
        }
    }
    result.ok = true;
    result.error.clear();
    for (auto& d : done) result.replies.push_back(std::move(*d));
    return result;
}

bool RedisClient::healthy(std::string& error) {
    std::vector<Address> nodes;
    if (options_.cluster) {
        if (!refreshSlots(error)) return false;
        std::shared_lock lock(slotsMutex_);
        std::set<std::string> seen;
        for (const Address& a : slotNodes_) {
            if (a.host.empty()) {
                error = "a slot has no node";
                return false;
            }
            // A primary serves many slots but is listed, and so pinged, once.
            if (seen.insert(a.text()).second) nodes.push_back(a);
        }
    } else {
        nodes = options_.nodes;
    }
    if (nodes.empty()) {
        error = "no slot map yet";
        return false;
    }
    for (const Address& node : nodes) {
        auto connection = acquire(node, error);
        std::vector<RedisReply> replies;
        if (!connection || !connection->run({{"PING"}}, replies, error)) {
            error = fmt::format("{}: {}", node.text(), error);
            return false;
        }
        // An error reply still leaves the connection in step, so it goes back to the pool before
        // the reply is judged.
        release(std::move(connection));
        if (replies.front().isError()) {
            error = fmt::format("{}: {}", node.text(), replies.front().text);
            return false;
        }
    }
    return true;
}

}  // namespace zh::server
