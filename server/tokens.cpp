/*
 * Makes random ids and tokens as lowercase hex, hashes text with SHA-256 and compares or checks
 * the results. Everything binary goes through hex(), so n bytes always become 2n digits.
 */
#include "server/tokens.h"

#include <openssl/crypto.h>
#include <openssl/sha.h>
#include <sys/random.h>

#include <stdexcept>

namespace zh::server {

namespace {
std::string hex(const unsigned char* data, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out(size * 2, '0');
    for (std::size_t i = 0; i < size; ++i) {
        // High half first: 0xa7 gives 'a' from 10 and '7' from 7.
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}
}  // namespace

std::string randomHex(std::size_t bytes) {
    std::string raw(bytes, '\0');
    std::size_t filled = 0;
    // getrandom() may deliver fewer bytes than asked for, so the loop continues where the last
    // call stopped.
    while (filled < bytes) {
        ssize_t n = getrandom(raw.data() + filled, bytes - filled, 0);
        if (n < 0) throw std::runtime_error("getrandom failed");
        filled += static_cast<std::size_t>(n);
    }
    return hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

std::string newPlayerId() { return randomHex(16); }
std::string newToken() { return randomHex(32); }

std::string sha256Hex(std::string_view text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    return hex(digest, sizeof digest);
}

bool equalInConstantTime(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so the lengths must match
    // first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool isPlayerId(std::string_view text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace zh::server
