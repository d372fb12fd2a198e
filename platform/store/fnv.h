#pragma once
// 64-bit FNV-1a: a fast, well-spread hash of bytes, used for the key table and the file checksum.
#include <cstdint>
#include <string_view>

namespace zh {

inline constexpr std::uint64_t fnvOffsetBasis = 0xcbf29ce484222325ull;

// Continues the hash `h` over `bytes`.
constexpr std::uint64_t fnv1a(std::string_view bytes, std::uint64_t h = fnvOffsetBasis) {
    for (char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001b3ull;
    }
    return h;
}

// Continues the hash `h` over the four bytes of `value`, low byte first, on every platform.
constexpr std::uint64_t fnv1aWord(std::uint32_t value, std::uint64_t h) {
    for (int i = 0; i < 4; ++i) {
        h ^= (value >> (8 * i)) & 0xffu;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Continues the hash `h` over the eight bytes of `value`, low byte first.
constexpr std::uint64_t fnv1aLong(std::uint64_t value, std::uint64_t h) {
    return fnv1aWord(static_cast<std::uint32_t>(value >> 32), fnv1aWord(static_cast<std::uint32_t>(value), h));
}

}  // namespace zh
