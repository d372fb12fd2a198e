/*
 * Turns the bytes at a position into one code point: the lead byte gives the sequence length and
 * each following byte adds six bits. The caller keeps at below the text's size, because the lead
 * byte is read before any length check.
 */
#include "platform/render/utf8.h"

namespace zh {

char32_t nextCodePoint(std::string_view s, std::size_t& at) {
    constexpr char32_t bad = 0xFFFD;
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char first = byte(at);
    int length = first < 0x80 ? 1 : (first >> 5) == 6 ? 2 : (first >> 4) == 14 ? 3 : (first >> 3) == 30 ? 4 : 0;
    if (length == 0 || at + length > s.size()) {
        ++at;
        return length == 1 ? first : bad;
    }
    // The mask drops the lead byte's length marker: for C3 A9, 0xC3 & 0x1F is 3, then 3 << 6 |
    // 0x29 gives 0xE9.
    char32_t cp = length == 1 ? first : first & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return bad;
        }
        cp = cp << 6 | (next & 0x3F);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    at += length;
    // Overlong forms and surrogates are not text.
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return cp;
}

}  // namespace zh
