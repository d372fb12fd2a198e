#pragma once
// The Redis Cluster hash slot of a key: CRC16 (XMODEM) of the key, or of its hash tag (the text
// between the first "{" and the next "}", when that is not empty), modulo 16384.
#include <cstdint>
#include <string_view>

namespace zh::server {

inline constexpr int slotCount = 16384;

std::uint16_t crc16(std::string_view data);
int keySlot(std::string_view key);

}  // namespace zh::server
