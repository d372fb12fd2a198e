#pragma once
// One blocking connection to one Redis node (hiredis). Commands are argument vectors, sent as such:
// no value is ever formatted into command text.
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace zh::server {

using Command = std::vector<std::string>;

// A reply copied out of hiredis, so that nothing of the library's memory outlives the call.
struct RedisReply {
    enum class Type { nil, integer, text, status, error, array };
    Type type = Type::nil;
    long long integer = 0;
    std::string text;  // text, status or error message
    std::vector<RedisReply> elements;

    bool isError() const { return type == Type::error; }
    bool errorStartsWith(std::string_view word) const { return isError() && text.starts_with(word); }
};

struct Address {
    std::string host;
    int port = 0;
    std::string text() const;                                // host:port, [v6]:port
    static std::optional<Address> parse(std::string_view);  // "host:port" or "[::1]:port"
    bool operator==(const Address&) const = default;
};

class RedisConnection {
public:
    // nullptr with the reason in `error` when the node cannot be reached within `timeout`, which
    // also bounds every later read and write.
    static std::unique_ptr<RedisConnection> open(const Address& address, std::chrono::milliseconds timeout,
                                                 std::string& error);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // Sends every command in one write and reads one reply per command. False on an I/O error or a
    // timeout, after which the connection is unusable and is to be dropped.
    bool run(const std::vector<Command>& commands, std::vector<RedisReply>& replies, std::string& error);
    const Address& address() const { return address_; }

private:
    RedisConnection(redisContext* context, Address address) : context_(context), address_(std::move(address)) {}
    redisContext* context_;
    Address address_;
};

}  // namespace zh::server
