/*
 * Wraps hiredis: converts node addresses to and from text, opens blocking connections with a time
 * limit and runs batches of commands over them. run() queues all commands in the context, then
 * reads the replies in the same order, copying each before the library's object is freed. open()
 * is the only way to get a connection and gives one only for a working context, so run() and the
 * destructor use context_ without a null check.
 */
#include "server/redis_connection.h"

#include <hiredis/hiredis.h>

#include <charconv>

namespace zh::server {

namespace {

timeval toTimeval(std::chrono::milliseconds ms) {
    // 1500 ms becomes 1 s and 500000 us; the microsecond part stays below one million.
    return timeval{static_cast<time_t>(ms.count() / 1000), static_cast<suseconds_t>(ms.count() % 1000 * 1000)};
}

RedisReply copy(const redisReply& r) {
    RedisReply out;
    switch (r.type) {
        case REDIS_REPLY_INTEGER: out.type = RedisReply::Type::integer; out.integer = r.integer; break;
        case REDIS_REPLY_STRING: out.type = RedisReply::Type::text; out.text.assign(r.str, r.len); break;
        case REDIS_REPLY_STATUS: out.type = RedisReply::Type::status; out.text.assign(r.str, r.len); break;
        case REDIS_REPLY_ERROR: out.type = RedisReply::Type::error; out.text.assign(r.str, r.len); break;
        case REDIS_REPLY_ARRAY:
            out.type = RedisReply::Type::array;
            out.elements.reserve(r.elements);
            // Nested arrays, such as the answer to CLUSTER SLOTS, are copied by recursion.
            for (std::size_t i = 0; i < r.elements; ++i) out.elements.push_back(copy(*r.element[i]));
            break;
        default: out.type = RedisReply::Type::nil; break;
    }
    return out;
}

}  // namespace

std::string Address::text() const {
    return host.find(':') != std::string::npos ? "[" + host + "]:" + std::to_string(port) : host + ":" + std::to_string(port);
}

std::optional<Address> Address::parse(std::string_view text) {
    std::string_view host, port;
    if (text.starts_with('[')) {
        std::size_t close = text.find("]:");
        if (close == std::string_view::npos) return std::nullopt;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        std::size_t colon = text.rfind(':');
        // Without brackets a second colon is refused, since in "::1:6379" the end of the host
        // would be ambiguous.
        if (colon == std::string_view::npos || text.find(':') != colon) return std::nullopt;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    int number = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is not a digit, so the check on end refuses
    // "6379x".
    if (host.empty() || ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        return std::nullopt;
    return Address{std::string(host), number};
}

std::unique_ptr<RedisConnection> RedisConnection::open(const Address& address, std::chrono::milliseconds timeout,
                                                       std::string& error) {
    redisContext* c = redisConnectWithTimeout(address.host.c_str(), address.port, toTimeval(timeout));
    // A failed connect usually still returns a context, which carries the message and must be
    // freed after the message is copied.
    if (!c || c->err) {
        error = c ? c->errstr : "out of memory";
        if (c) redisFree(c);
        return nullptr;
    }
    if (redisSetTimeout(c, toTimeval(timeout)) != REDIS_OK) {
        error = "cannot set the timeout";
        redisFree(c);
        return nullptr;
    }
    return std::unique_ptr<RedisConnection>(new RedisConnection(c, address));
}

RedisConnection::~RedisConnection() { redisFree(context_); }

bool RedisConnection::run(const std::vector<Command>& commands, std::vector<RedisReply>& replies, std::string& error) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lengths;
    for (const Command& command : commands) {
        argv.clear();
        lengths.clear();
        for (const std::string& arg : command) {
            argv.push_back(arg.data());
            lengths.push_back(arg.size());
        }
        // This only formats the command into the output buffer, so argv and lengths can be reused;
        // the first redisGetReply() below sends the buffer.
        if (redisAppendCommandArgv(context_, static_cast<int>(argv.size()), argv.data(), lengths.data()) != REDIS_OK) {
            error = context_->errstr;
            return false;
        }
    }
    replies.clear();
    for (std::size_t i = 0; i < commands.size(); ++i) {
        void* raw = nullptr;
        // Only a broken connection or a timeout ends up here. An error answered by Redis is an
        // ordinary reply of type error, and reading goes on.
        if (redisGetReply(context_, &raw) != REDIS_OK || !raw) {
            error = context_->err ? context_->errstr : "no reply";
            return false;
        }
        auto* reply = static_cast<redisReply*>(raw);
        replies.push_back(copy(*reply));
        freeReplyObject(reply);
    }
    return true;
}

}  // namespace zh::server
