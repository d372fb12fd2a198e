/*
 * Builds key names by formatting alone. A doubled brace prints one literal brace, so `{{b:{}}}`
 * with board X gives `{b:X}`, the tag keySlot hashes.
 */
#include "server/keys.h"

#include <fmt/format.h>

namespace zh::server {

std::string Keys::boardTimes(std::string_view board) const { return fmt::format("{}:{{b:{}}}:times", prefix, board); }
std::string Keys::boardNames(std::string_view board) const { return fmt::format("{}:{{b:{}}}:names", prefix, board); }
// The player is part of the name, so two players who choose the same idempotency key do not
// collide.
std::string Keys::boardSeen(std::string_view board, std::string_view player, std::string_view key) const {
    return fmt::format("{}:{{b:{}}}:seen:{}:{}", prefix, board, player, key);
}
std::string Keys::player(std::string_view id) const { return fmt::format("{}:{{p:{}}}", prefix, id); }
std::string Keys::playerRate(std::string_view id) const { return fmt::format("{}:{{p:{}}}:rate", prefix, id); }
std::string Keys::addressRate(std::string_view address) const { return fmt::format("{}:{{a:{}}}:rate", prefix, address); }
std::string Keys::eventStream() const { return fmt::format("{}:{{events}}:stream", prefix); }
std::string Keys::eventsSeen(std::string_view player, std::string_view key) const {
    return fmt::format("{}:{{events}}:seen:{}:{}", prefix, player, key);
}

}  // namespace zh::server
