#pragma once
// Player ids and secret tokens: random from the kernel, shown once to the player; the server keeps
// only the SHA-256 of a token and compares hashes in constant time.
#include <string>
#include <string_view>

namespace zh::server {

std::string randomHex(std::size_t bytes);  // from getrandom(); throws std::runtime_error if it fails
std::string newPlayerId();                 // 32 hex digits
std::string newToken();                    // 64 hex digits
std::string sha256Hex(std::string_view text);
bool equalInConstantTime(std::string_view a, std::string_view b);  // time depends on the lengths only
bool isPlayerId(std::string_view text);    // the form newPlayerId() makes

}  // namespace zh::server
